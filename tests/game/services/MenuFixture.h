#pragma once
// A tiny open scene with the tween facility, stepped at 60 frames a second.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace colossal::test {

class MenuScene : public ::testing::Test {
protected:
    MenuScene() { engine.addSystem(std::make_unique<TweenSystem>()); }
    void TearDown() override { engine.setTimeScale(1); }

    // Objects are made before open(); components added then wake with the scene. Each open() replaces
    // the scene, so a table of cases can build one per case.
    Object* make(const std::string& name, Object* parent = nullptr) {
        return scene_->createObject(name, parent);
    }
    void open() {
        engine.openScene(std::move(scene_));
        scene_ = std::make_unique<Scene>("Menu");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    static Vec3 pos(Object* o) { return o->transform().localPosition(); }

    Engine engine;

private:
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>("Menu");
};

}  // namespace colossal::test
