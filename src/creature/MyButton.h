#pragma once
// A press/release latch on an on-screen control: held between a press and its release; pressed and
// released each read true during exactly one frame, the one after the event.
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace colossal {

class MyButton : public Component, public PointerHandler {
public:
    bool state = false;
    int lastPressed = -1;   // frame of the last press; -1: never
    int LastReleased = -1;  // frame of the last release; -1: never

    bool GetButton() const { return state; }
    bool GetButtonDown() const { return isFrameAfter(lastPressed); }
    bool GetButtonUp() const { return isFrameAfter(LastReleased); }
    bool GetButton_() const { return GetButton(); }
    bool GetButtonDown_() const { return GetButtonDown(); }
    bool GetButtonUp_() const { return GetButtonUp(); }

    // Listens to its object's control without making it one.
    PointerRole pointerRole() const override { return PointerRole::Listen; }
    void pointerDown(const PointerEvent&) override;
    void pointerUp(const PointerEvent&) override;
    static void describe(Describe<MyButton>& d);

private:
    static bool isFrameAfter(int frame);
};

}  // namespace colossal
