#pragma once
// Components that answer pointer presses derive from PointerHandler as well as Component. The UI
// routes a press to the topmost control under the pointer (an object with a handler that takes
// pointers); every enabled handler on that object then receives the press, the drags, the release
// and, when released over the same control, the click.
#include <cstdint>

#include "platform/core/Math.h"

namespace colossal {

struct PointerEvent {
    int64_t pointerId = 0;  // mouse 0, fingers 1.., the console -1
    Vec2 position;          // framebuffer pixels, y up
    Vec2 pressPosition;     // where this pointer went down
    Vec2 screenSize;        // framebuffer size, for layout queries
};

enum class PointerRole {
    Listen,  // receives the events of its object's control but does not make it one (MyButton)
    Take,    // makes its object a control (Button, Joystick, ControlButton)
    Refuse,  // makes its object a control that takes no presses (a Button not interactable)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual PointerRole pointerRole() const { return PointerRole::Listen; }
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerDrag(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}
    virtual void pointerClick(const PointerEvent&) {}
};

}  // namespace colossal
