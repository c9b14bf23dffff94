/*
 * Turns one finger's drag into two axis values and hands them to the InputSystem. The touch-down
 * point becomes the origin that later drags are measured from, in framebuffer pixels. Release and
 * disabling both go through reset, which withdraws the stick's entry.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiLayout.h"

namespace colossal {

void Joystick::awake() {
    if (Object* b = base.get()) baseRest_ = b->transform().localPosition();
    if (Object* k = knob.get()) knobRest_ = k->transform().localPosition();
}

void Joystick::pointerDown(const PointerEvent& e) {
    if (touching_) return;  // one finger drives the stick
    touching_ = true;
    pointer_ = e.pointerId;
    origin_ = e.position;
    value_ = {};
    place(base, origin_, e.screenSize);
    place(knob, origin_, e.screenSize);
    publish();
}

void Joystick::pointerDrag(const PointerEvent& e) {
    if (!touching_ || e.pointerId != pointer_) return;
    float r = radiusPixels(e.screenSize);
    // A zero radius (no layout) reads as centred instead of dividing by zero. With r = 50, an
    // offset of (60, 80) gives (1.2, 1.6), length 2, cut to (0.6, 0.8).
    Vec2 v = r > 0 ? (e.position - origin_) * (1 / r) : Vec2{};
    float len = v.length();
    if (len > 1) v = v * (1 / len);
    // Values past the dead zone are not rescaled: at 0.2, a length of 0.19 reads 0 and 0.2 stays
    // 0.2.
    if (len < deadZone) v = {};
    value_ = v;
    place(knob, origin_ + value_ * r, e.screenSize);
    publish();
}

void Joystick::pointerUp(const PointerEvent& e) {
    if (touching_ && e.pointerId == pointer_) reset();
}

void Joystick::onDisable() { reset(); }

float Joystick::radiusPixels(Vec2 screen) const {
    UiNode n;
    if (!UiLayout::layout(object(), screen, &n)) return 0;
    // The smaller scale turns canvas units into pixels: radius 100 at scale (2, 1.5) gives 150.
    if (radius > 0) return radius * std::min(n.scale.x, n.scale.y);
    return 0.5f * std::min(n.rect.w, n.rect.h);
}

void Joystick::publish() {
    Engine* engine = Engine::current();
    InputSystem* in = engine ? engine->system<InputSystem>() : nullptr;
    if (!in) return;
    auto id = reinterpret_cast<uintptr_t>(this);
    if (touching_)
        in->setJoystick(id, horizontalAxis, verticalAxis, value_);
    else
        in->clearJoystick(id);
}

void Joystick::reset() {
    // Must be cleared before publish, which otherwise would set the axes again instead of removing
    // them.
    touching_ = false;
    value_ = {};
    if (Object* b = base.get()) b->transform().setLocalPosition(baseRest_);
    if (Object* k = knob.get()) k->transform().setLocalPosition(knobRest_);
    publish();
}

void Joystick::place(const Ref<Object>& o, Vec2 screenPoint, Vec2 screen) {
    Object* x = o.get();
    if (!x) return;
    Vec2 p = UiLayout::localPositionFor(*x, screenPoint, screen);
    x->transform().setLocalPosition({p.x, p.y, x->transform().localPosition().z});
}

void Joystick::describe(Describe<Joystick>& d) {
    COLOSSAL_FIELDS(d, radius, deadZone, base, knob, horizontalAxis, verticalAxis);
    COLOSSAL_RANGE(d, 0, 10000, radius);
    COLOSSAL_RANGE(d, 0, 1, deadZone);
    d.readOnly("value", &Joystick::value).readOnly("touched", &Joystick::touched);
}

}  // namespace colossal
