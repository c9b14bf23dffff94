#pragma once
// Small UI scenes built in code for the UI and input tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/PlatformEvent.h"

namespace colossal::test {

std::vector<std::string>& uiJournal();

// Listens to the pointer events of its object's control and offers operations for bindings.
class UiProbe : public Component, public PointerHandler {
public:
    int total = 0;
    long downFrame = -1, upFrame = -1;
    void pointerDown(const PointerEvent&) override {
        downFrame = time().frameCount;
        uiJournal().push_back(object().name + ":down");
    }
    void pointerUp(const PointerEvent&) override {
        upFrame = time().frameCount;
        uiJournal().push_back(object().name + ":up");
    }
    void pointerClick(const PointerEvent&) override { uiJournal().push_back(object().name + ":click"); }
    void Hit() { uiJournal().push_back(object().name + ".Hit"); }
    void Add(int n) { total += n; }
    static void describe(Describe<UiProbe>& d) {
        COLOSSAL_FIELDS(d, total);
        COLOSSAL_OPS(d, Hit, Add);
    }
};

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        uiJournal().clear();
        engine.addSystem(std::make_unique<UiSystem>());
        engine.addSystem(std::make_unique<InputSystem>());
        ui = engine.system<UiSystem>();
        input = engine.system<InputSystem>();
    }

    Object* canvas(const std::string& name, int sortOrder = 0) {
        Object* o = building()->createObject(name);
        o->addComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // A rect under parent: anchor and pivot in 0..1, size and offset in canvas units.
    Object* element(Object* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {},
                    Vec2 pivot = {0.5f, 0.5f}) {
        Object* o = building()->createObject(name, parent);
        Rect* r = o->addComponent<Rect>();
        r->anchor = anchor;
        r->pivot = pivot;
        r->size = size;
        o->transform().setLocalPosition({offset.x, offset.y, 0});
        return o;
    }
    // A button with an image and a probe.
    Object* button(Object* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
        Object* o = element(parent, name, anchor, size, offset);
        o->addComponent<Image>();
        o->addComponent<Button>();
        o->addComponent<UiProbe>();
        return o;
    }
    void open() {
        engine.openScene(std::move(scene));
        engine.frame(1.0 / 60);
    }
    void frame() { engine.frame(1.0 / 60); }

    // Window events, positions given y up as the UI sees them.
    void pointer(PlatformEvent::Type type, int64_t id, Vec2 p) {
        PlatformEvent e;
        e.type = type;
        e.pointerId = id;
        e.x = p.x;
        e.y = ui->screenSize().y - p.y;
        input->queueEvent(e);
    }
    void down(int64_t id, Vec2 p) { pointer(PlatformEvent::Type::PointerDown, id, p); }
    void move(int64_t id, Vec2 p) { pointer(PlatformEvent::Type::PointerMove, id, p); }
    void up(int64_t id, Vec2 p) { pointer(PlatformEvent::Type::PointerUp, id, p); }
    void tap(Vec2 p) {
        down(0, p);
        up(0, p);
        frame();
    }
    void key(const std::string& name, bool isDown, bool repeat = false) {
        PlatformEvent e;
        e.type = isDown ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
        e.name = name;
        e.repeat = repeat;
        input->queueEvent(e);
    }
    void resize(int w, int h) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::Resized;
        e.width = w;
        e.height = h;
        input->queueEvent(e);
        frame();
    }

    Engine engine;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("UiTest");
    // The scene being built, or the open one once it has been handed to the engine.
    Scene* building() { return scene ? scene.get() : engine.scene(); }
    UiSystem* ui = nullptr;
    InputSystem* input = nullptr;
};

}  // namespace colossal::test
