/*
 * Stamps each press and release with its frame number and answers the one-frame queries by
 * comparing stamps, so nothing has to be reset.
 */
#include "creature/MyButton.h"

namespace colossal {

// A stamp of 10 reads true in frame 11 alone; unchecked, -1 would match frame 0.
bool MyButton::isFrameAfter(int frame) { return frame != -1 && time().frameCount == frame + 1L; }

void MyButton::pointerDown(const PointerEvent&) {
    state = true;
    lastPressed = static_cast<int>(time().frameCount);
}

void MyButton::pointerUp(const PointerEvent&) {
    state = false;
    LastReleased = static_cast<int>(time().frameCount);
}

void MyButton::describe(Describe<MyButton>& d) {
    COLOSSAL_FIELDS(d, state, lastPressed, LastReleased);
    d.readOnly("GetButton", &MyButton::GetButton)
        .readOnly("GetButtonDown", &MyButton::GetButtonDown)
        .readOnly("GetButtonUp", &MyButton::GetButtonUp)
        .readOnly("GetButton_", &MyButton::GetButton_)
        .readOnly("GetButtonDown_", &MyButton::GetButtonDown_)
        .readOnly("GetButtonUp_", &MyButton::GetButtonUp_);
}

}  // namespace colossal
