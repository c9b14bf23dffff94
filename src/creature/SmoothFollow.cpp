#include "creature/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "level/LevelContext.h"
#include "platform/physics/PhysicsSystem.h"

namespace colossal {
namespace {

// From a toward b by t along the shorter arc, in degrees.
float lerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return a + d * t;
}

constexpr float kGroundProbeHeight = 200;  // the ground is looked for from this far above the camera

}  // namespace

void SmoothFollow::awake() {
    instance = this;
    LevelContext::current().followCamera = {this, this};
}

void SmoothFollow::frameTarget(Transform& t) {
    framed_ = &t;
    reachSet_ = false;
    Transform* root = t.parent();
    const float size = root ? t.position().y - root->position().y : 0;
    if (size <= 0) return;
    if (distanceScale > 0) distance = distanceScale * size;
    if (heightScale > 0) height = heightScale * size;
}

// How far from `from` towards `to` the camera may be.
float SmoothFollow::probe(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    const float full = way.length();
    PhysicsSystem* physics = PhysicsSystem::current();
    float allowed = full;
    RaycastHit hit;
    if (obstacleLayers && physics && full > 1e-4f &&
        physics->sphereCast(from, probeRadius, way, full, static_cast<uint32_t>(obstacleLayers), &hit))
        allowed = hit.distance;
    // In at once, so nothing is ever between; out smoothly, so a gap between towers does not jolt it.
    if (!reachSet_ || allowed < reach_)
        reach_ = allowed;
    else
        reach_ += (allowed - reach_) * clamp01(releaseDamping * time().deltaTime);
    reachSet_ = true;
    return std::min(reach_, full);
}

// The height of the ground under a point (0 when there is no ground there).
float SmoothFollow::groundBelow(Vec3 at) const {
    PhysicsSystem* physics = PhysicsSystem::current();
    RaycastHit hit;
    if (physics && physics->raycast(at + Vec3::up() * kGroundProbeHeight, -Vec3::up(), 2 * kGroundProbeHeight,
                                    static_cast<uint32_t>(groundLayers), &hit))
        return hit.point.y;
    return 0;
}

void SmoothFollow::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    if (t != framed_) frameTarget(*t);
    const float dt = time().deltaTime;
    const float wantedHeading = t->eulerAngles().y + X;
    const float wantedHeight = t->position().y + height;
    Transform& self = transform();
    const float heading = lerpAngle(self.eulerAngles().y, wantedHeading, clamp01(rotationDamping * dt));
    // The height damps from where the follow left it, not from where the probe pulled the camera;
    // a camera moved by anything else starts again from where it is.
    const bool ours = placedSet_ && self.position() == placed_;
    const float currentHeight = ours ? followHeight_ : self.position().y;
    const float h = currentHeight + (wantedHeight - currentHeight) * clamp01(heightDamping * dt);
    followHeight_ = h;

    const Vec3 focus = t->position();
    const Quat facing = Quat::euler({0, heading, 0});
    const Vec3 side = facing * Vec3::right() * (sideShift * distance);
    Vec3 pos = focus - facing * Vec3::forward() * distance + side;
    pos.y = h;
    Vec3 aim = focus + side;  // looked at: the view stays parallel to the line to the target
    const Vec3 way = pos - focus;
    const float full = way.length();
    if (full > 1e-4f) {
        const float kept = probe(focus, pos) / full;
        pos = focus + way * kept;
        aim = focus + side * kept;
    }
    if (groundLayers) pos.y = std::max(pos.y, groundBelow(pos) + groundClearance);

    self.setPosition(pos);
    self.setRotation(lookRotation(aim - pos));
    placed_ = self.position();
    placedSet_ = true;
}

void SmoothFollow::describe(Describe<SmoothFollow>& d) {
    COLOSSAL_FIELDS(d, target, distance, height, heightDamping, rotationDamping, X, distanceScale,
                    heightScale, obstacleLayers, probeRadius, releaseDamping, groundLayers, groundClearance,
                    sideShift);
    COLOSSAL_OPTIONAL(d, target);
    COLOSSAL_RANGE(d, 0, 10000, distance, height);
    COLOSSAL_RANGE(d, 0, 1000, heightDamping, rotationDamping, releaseDamping);
    COLOSSAL_RANGE(d, 0, 100, probeRadius, groundClearance, distanceScale, heightScale);
    COLOSSAL_RANGE(d, -1, 1, sideShift);
    d.readOnly("probeDistance", &SmoothFollow::probeDistance);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
