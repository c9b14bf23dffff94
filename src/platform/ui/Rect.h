#pragma once
// Layout of a UI element inside its parent's rect, in reference-canvas units (1280x720), y up.
// The element's offset from its anchor point is its transform's local position (x, y).
#include "platform/core/Component.h"

namespace colossal {

class Rect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};  // point of the parent rect, 0..1 from its lower-left corner
    Vec2 pivot{0.5f, 0.5f};   // point of this rect placed at the anchor (plus offset)
    Vec2 size{100, 100};
    bool stretch = false;  // fill the parent rect (size then adds to it)
    // For the layout audit: a backdrop lies under other elements by design (a panel, a frame, a
    // shadow); a modal dialog covers everything drawn before it and takes every press over it.
    bool backdrop = false;
    bool modal = false;

    Vec2 position() const;
    void setPosition(Vec2 p);
    static void describe(Describe<Rect>& d);
};

}  // namespace colossal
