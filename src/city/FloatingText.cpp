#include "city/FloatingText.h"

#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"

namespace colossal {

void FloatingText::onEnable() {
    invoke("disableObject", DestroyTime);
    // The offset adds to where the text already is, so repeated showings drift.
    SystemServices* random = engine().services;
    if (!random) return;
    const Vec3 r = RandomizeIntensity;
    Vec3 offset{random->range(-r.x, r.x), random->range(-r.y, r.y), random->range(-r.z, r.z)};
    transform().setLocalPosition(transform().localPosition() + offset);
}

void FloatingText::disableObject() { object().setActive(false); }

}  // namespace colossal
