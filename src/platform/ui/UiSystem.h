#pragma once
// Pointer routing to UI controls. A press goes to the topmost control under the pointer that takes
// presses (a control is an object with an enabled PointerHandler whose role is Take; a Refuse role,
// such as a Button not interactable, lets the press fall through to what lies beneath). An Image
// with raycastTarget that belongs to no control blocks everything beneath it (a panel over a menu);
// an Image inside a control counts as part of that control. The pointer keeps its control until it
// is released: drags and the release go there, and the click follows when it is released over the
// same control.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/ui/PointerHandler.h"

namespace colossal {

class Object;
struct PlatformEvent;

// Installed before the InputSystem, which hands on the window's pointers and then settles the
// buttons' edges, so that the console's presses of on-screen buttons show in the same frame.
class UiSystem : public System {
public:
    static constexpr int64_t kConsolePointer = -1;

    // The console's press, release and click on a control: checked now (false with a reason when the
    // control is inactive, has no Button or is not interactable) and delivered in the next input
    // phase, as a pointer at the control's centre would. A click is a press and a release there.
    bool press(Object& control, std::string* why);
    bool release(Object& control, std::string* why);
    bool click(Object& control, std::string* why);

    // Real pointers, delivered at once (call them in the input phase). Framebuffer pixels, y up.
    void pointerDown(int64_t pointerId, Vec2 position);
    void pointerMove(int64_t pointerId, Vec2 position);
    void pointerUp(int64_t pointerId, Vec2 position);
    // A window event: pointers (y from the top, converted here) and resizes; others are ignored.
    void handle(const PlatformEvent& e);

    // A key or gamepad button standing in for a finger (pointerId: its own, never a real pointer's).
    // Presses the topmost shown control that `accepts` picks, when a finger at its centre would reach
    // it (it takes presses and nothing lies over it); releasePointer lets go at the control's centre,
    // with the click when it is still reachable there.
    enum class StandIn { NoControl, Pressed, Blocked };  // Blocked: shown but out of reach
    StandIn pressFor(int64_t pointerId, const std::function<bool(const Object&)>& accepts);
    void releasePointer(int64_t pointerId);

    void setScreenSize(int width, int height);
    Vec2 screenSize() const { return screen_; }

    // The control that a press at this point would go to; null for none.
    Object* controlAt(Vec2 position) const;
    // The control the pointer is holding; null for none.
    Object* heldBy(int64_t pointerId) const;

    void input() override;

private:
    enum class Op { Down, Up };
    struct Queued {
        Op op;
        Ref<Object> control;
    };
    struct Capture {
        int64_t pointer;
        Ref<Object> control;
        Vec2 pressPosition;
    };
    bool check(Object& control, bool releasing, std::string* why) const;
    Capture* captureOf(int64_t pointerId);
    void endLostPress(int64_t pointerId, Vec2 position);
    void deliverDown(int64_t pointerId, Object& control, Vec2 position);
    void deliverUp(Capture c, Vec2 position, bool overSame);

    Vec2 screen_{1280, 720};
    std::vector<Capture> captures_;
    std::vector<Queued> queued_;
};

}  // namespace colossal
