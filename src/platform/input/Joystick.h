#pragma once
// The on-screen stick. Its touch area is its object's rect. A pointer that goes down inside it sets
// the stick's centre there (the base object moves under the finger); dragging away from that centre
// gives the axes, the offset divided by the radius and kept within the unit circle, with the knob
// object following the finger. On release, or when the component is switched off, the axes read 0
// and base and knob return to where the scene put them. Switched off, it ignores pointers.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace colossal {

class Joystick : public Component, public PointerHandler {
public:
    float radius = 0;    // canvas units; 0: half the touch area's smaller side
    float deadZone = 0;  // a part of the radius (0..1) around the centre that reads as 0
    Ref<Object> base;    // optional: drawn where the touch began
    Ref<Object> knob;    // optional: drawn under the finger, at most a radius from the base
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    Vec2 value() const { return value_; }
    bool touched() const { return touching_; }

    PointerRole pointerRole() const override { return PointerRole::Take; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void awake() override;
    void onDisable() override;
    static void describe(Describe<Joystick>& d);

private:
    float radiusPixels(Vec2 screen) const;
    void publish();
    void reset();
    void place(const Ref<Object>& o, Vec2 screenPoint, Vec2 screen);

    bool touching_ = false;
    int64_t pointer_ = 0;
    Vec2 origin_;  // framebuffer pixels
    Vec2 value_;
    Vec3 baseRest_, knobRest_;
};

}  // namespace colossal
