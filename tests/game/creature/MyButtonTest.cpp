// The press/release latch: held between press and release, pressed and released true during exactly
// the frame after their event, never before any event (frame 0 included).
#include <gtest/gtest.h>

#include "creature/MyButton.h"
#include "platform/core/Engine.h"

namespace colossal::test {
namespace {

// Calls a button's pointer handlers directly and steps the engine one frame at a time, reading the
// three states in between. The fixture opens its scene without running a frame, so a test begins
// at frame 0. An event sent between two calls of frame() belongs to the frame last run, so its
// edge shows only after the next call.
class MyButtonLatch : public ::testing::Test {
protected:
    MyButtonLatch() {
        auto scene = std::make_unique<Scene>("Latch");
        button = scene->createObject("Button")->addComponent<MyButton>();
        engine.openScene(std::move(scene));
    }
    struct Reading {
        bool held, pressed, released;
        bool operator==(const Reading&) const = default;
    };
    // Each reading also compares the two forms, so they are checked in every state a test visits.
    Reading read() const {
        // The method and the property forms agree.
        EXPECT_EQ(button->GetButton(), button->GetButton_());
        EXPECT_EQ(button->GetButtonDown(), button->GetButtonDown_());
        EXPECT_EQ(button->GetButtonUp(), button->GetButtonUp_());
        return {button->GetButton(), button->GetButtonDown(), button->GetButtonUp()};
    }
    void frame() { engine.frame(1.0 / 60); }
    Engine engine;
    MyButton* button = nullptr;
    PointerEvent e;
};

TEST_F(MyButtonLatch, NeverTouchedReadsNothingInAnyFrame) {
    EXPECT_EQ(engine.time().frameCount, 0);
    // The unset mark is -1, which equals frame 0 minus one: a bare comparison with the previous
    // frame would report both edges here.
    EXPECT_EQ(read(), (Reading{false, false, false})) << "frame 0";
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(read(), (Reading{false, false, false})) << "frame " << engine.time().frameCount;
    }
    EXPECT_EQ(button->lastPressed, -1);
    EXPECT_EQ(button->LastReleased, -1);
}

TEST_F(MyButtonLatch, PressedAndReleasedReadInTheFrameAfterTheirEvent) {
    frame();
    button->pointerDown(e);
    EXPECT_EQ(button->lastPressed, engine.time().frameCount);
    EXPECT_EQ(read(), (Reading{true, false, false})) << "the press frame itself";
    frame();
    EXPECT_EQ(read(), (Reading{true, true, false}));
    frame();
    EXPECT_EQ(read(), (Reading{true, false, false})) << "one frame only";
    button->pointerUp(e);
    frame();
    EXPECT_EQ(read(), (Reading{false, false, true}));
    frame();
    EXPECT_EQ(read(), (Reading{false, false, false}));
}

TEST_F(MyButtonLatch, APressAndReleaseInOneFrameGiveBothEdgesNextFrame) {
    frame();
    button->pointerDown(e);
    // Both events fall in frame 1, so both edges show in frame 2, while held follows the later
    // event and is already false.
    button->pointerUp(e);
    frame();
    EXPECT_EQ(read(), (Reading{false, true, true}));
}

}  // namespace
}  // namespace colossal::test
