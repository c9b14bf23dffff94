#include "creature/SmoothFollow.h"

#include <cmath>

namespace colossal {
namespace {

// From a toward b by t along the shorter arc, in degrees.
float lerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}

}  // namespace

void SmoothFollow::awake() { instance = this; }

void SmoothFollow::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    const float dt = time().deltaTime;
    const float wantedHeading = t->eulerAngles().y + X;
    const float wantedHeight = t->position().y + height;
    Transform& self = transform();
    const float heading = lerpAngle(self.eulerAngles().y, wantedHeading, clamp01(rotationDamping * dt));
    const float currentHeight = self.position().y;
    const float h = currentHeight + (wantedHeight - currentHeight) * clamp01(heightDamping * dt);

    Vec3 pos = t->position() - Quat::euler({0, heading, 0}) * Vec3::forward() * distance;
    pos.y = h;
    self.setPosition(pos);
    self.setRotation(lookRotation(t->position() - pos));
}

void SmoothFollow::describe(Describe<SmoothFollow>& d) {
    d.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("X", &SmoothFollow::X)
        .staticField("instance", &SmoothFollow::instance);
}

}  // namespace colossal
