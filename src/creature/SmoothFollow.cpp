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

// How far along `way` from `from` a sphere of the probe's radius gets before it meets an obstacle.
float SmoothFollow::clearance(Vec3 from, Vec3 way) const {
    const float full = way.length();
    PhysicsSystem* physics = PhysicsSystem::current();
    RaycastHit hit;
    if (obstacleLayers && physics && full > 1e-4f &&
        physics->sphereCast(from, probeRadius, way, full, static_cast<uint32_t>(obstacleLayers), &hit))
        return hit.distance;
    return full;
}

// How far from the target the camera may be, given how far the way is clear this frame.
float SmoothFollow::probe(float allowed, float full) {
    // In at once, so nothing is ever between; out smoothly, so a gap between towers does not jolt it.
    if (!reachSet_ || allowed < reach_)
        reach_ = allowed;
    else
        reach_ += (allowed - reach_) * clamp01(releaseDamping * time().deltaTime);
    reachSet_ = true;
    return std::min(reach_, full);
}

// Where the probe starts: the target, or where a target that lies inside a building (over a tail
// backed into a tower) would be left for the column above its root, which the body keeps clear.
Vec3 SmoothFollow::probeOrigin(const Transform& t) const {
    const Vec3 focus = t.position();
    const Transform* root = t.parent();
    if (!root) return focus;
    const Vec3 column{root->position().x, focus.y, root->position().z};
    const Vec3 out = focus - column;
    const float reach = clearance(column, out);
    return reach < out.length() ? column + out.normalized() * reach : focus;
}

// The step of the rise wanted, from the share of each step's way that is clear (step 0 the usual
// pitch, the last `maxPitch`): the lowest that keeps nearly all of it, else the one keeping most.
// The current step is held while it keeps a good share or nothing is clearly better, so walking
// along a block does not make the camera swing between two steps.
int SmoothFollow::pickRiseStep(const float* kept) const {
    for (int i = 0; i <= kRiseSteps; ++i)
        if (kept[i] >= kRiseKeep) return i < riseStep_ || kept[riseStep_] < kRiseHold ? i : riseStep_;
    int best = 0;
    for (int i = 1; i <= kRiseSteps; ++i)
        if (kept[i] > kept[best]) best = i;
    return kept[best] > kept[riseStep_] + kRiseMargin ? best : riseStep_;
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
    const Vec3 from = probeOrigin(*t);
    const Quat facing = Quat::euler({0, heading, 0});
    const Vec3 side = facing * Vec3::right() * (sideShift * distance);
    const Vec3 back = -(facing * Vec3::forward());
    Vec3 usualPlace = focus + back * distance + side;
    usualPlace.y = h;
    // The way from the target to the camera: behind it and up at a pitch, shifted to the side.
    const float up = h - focus.y;
    const float length = std::sqrt(distance * distance + up * up);
    const float pitch = std::atan2(up, distance) * kRad2Deg;
    auto wayAt = [&](float rise) {
        if (rise <= 0) return usualPlace - focus;
        const float p = std::min(pitch + rise, 89.0f) * kDeg2Rad;
        return back * (length * std::cos(p)) + Vec3::up() * (length * std::sin(p)) + side;
    };

    // Rise over what is in the way before pulling in; the casts at the steeper pitches are made only
    // while the usual place is blocked or the camera is still up.
    const float span = maxPitch - pitch;
    const Vec3 usualWay = wayAt(0);
    const float usual = clearance(from, usualWay);
    const float usualFull = usualWay.length();
    if (span <= 0 || !obstacleLayers || usualFull < 1e-4f) {
        riseStep_ = 0;
    } else if (riseStep_ > 0 || usual < kRiseHold * usualFull) {
        float kept[kRiseSteps + 1] = {usual / usualFull};
        for (int i = 1; i <= kRiseSteps; ++i) {
            const Vec3 way = wayAt(span * i / kRiseSteps);
            kept[i] = clearance(from, way) / way.length();
        }
        riseStep_ = pickRiseStep(kept);
    }
    const float wantedRise = std::max(0.0f, span) * riseStep_ / kRiseSteps;
    rise_ = reachSet_ ? rise_ + (wantedRise - rise_) * clamp01(riseDamping * dt) : wantedRise;
    if (rise_ < 0.01f) rise_ = 0;

    const Vec3 way = wayAt(rise_);
    const float full = way.length();
    Vec3 pos = from + way;
    Vec3 aim = focus + side;  // looked at: the view stays parallel to the line to the target
    if (full > 1e-4f) {
        const float kept = probe(rise_ > 0 ? clearance(from, way) : usual, full) / full;
        pos = from + way * kept;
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
                    sideShift, maxPitch, riseDamping);
    COLOSSAL_OPTIONAL(d, target);
    COLOSSAL_RANGE(d, 0, 10000, distance, height);
    COLOSSAL_RANGE(d, 0, 1000, heightDamping, rotationDamping, releaseDamping, riseDamping);
    COLOSSAL_RANGE(d, 0, 89, maxPitch);
    COLOSSAL_RANGE(d, 0, 100, probeRadius, groundClearance, distanceScale, heightScale);
    COLOSSAL_RANGE(d, -1, 1, sideShift);
    d.readOnly("probeDistance", &SmoothFollow::probeDistance);
    d.readOnly("rise", &SmoothFollow::rise);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
