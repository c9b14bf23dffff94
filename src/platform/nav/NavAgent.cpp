#include "platform/nav/NavAgent.h"

#include <cmath>

#include "platform/nav/NavGrid.h"
#include "platform/nav/NavSystem.h"

namespace colossal {
namespace {

float remainingFrom(Vec2 pos, const std::vector<Vec2>& corners, size_t next) {
    float sum = 0;
    for (size_t i = next; i < corners.size(); ++i) {
        sum += (corners[i] - pos).length();
        pos = corners[i];
    }
    return sum;
}

Vec2 flat(Vec3 p) { return {p.x, p.z}; }

}  // namespace

Vec3 NavAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

void NavAgent::setDestination(Vec3 target) {
    // Game code may set the same destination every frame: the route in hand still serves.
    const bool same =
        hasDestination_ && (hasPath_ || pending_) && (flat(target) - flat(destination_)).length() < 1e-3f;
    destination_ = target;
    if (same) return;
    hasDestination_ = true;
    requestRoute();
}

void NavAgent::requestRoute() {
    ++request_;
    pending_ = true;
    if (!isActiveAndEnabled()) return;  // planned when enabled
    if (NavSystem* s = NavSystem::find()) s->requestPath(*this);
}

void NavAgent::warp(Vec3 position) {
    transform().setPosition(position);
    const bool wanted = hasPath_ || pending_;
    clearRoute();
    if (wanted) requestRoute();
}

float NavAgent::remainingDistance() const {
    return hasPath_ ? remainingFrom(flat(transform().position()), corners_, next_) : 0.0f;
}

void NavAgent::onEnable() {
    NavSystem* s = NavSystem::find();
    if (!s) return;
    s->addAgent(*this);
    // Shown again mid-route (a respawn, say): plan afresh from where it now stands.
    if (hasPath_ || pending_) requestRoute();
}

void NavAgent::onDisable() {
    velocity_ = {};
    if (NavSystem* s = NavSystem::find()) s->removeAgent(*this);
}

void NavAgent::clearRoute() {
    corners_.clear();
    next_ = 0;
    hasPath_ = false;
    currentSpeed_ = 0;
    velocity_ = {};
}

void NavAgent::takeRoute(const std::vector<Vec2>& corners, Vec2 plannedFrom, const NavGrid& grid) {
    corners_.assign(corners.begin(), corners.end());
    next_ = 0;
    pending_ = false;
    hasPath_ = !corners_.empty();
    // The plan may have taken a few frames while the agent walked on: rejoin it where it began
    // unless the first corner is in plain sight.
    const Vec2 here = flat(transform().position());
    if (hasPath_ && !grid.lineClear(here, corners_[0], grid.needFor(radius)))
        corners_.insert(corners_.begin(), plannedFrom);
}

void NavAgent::faceTowards(Vec2 dir, float dt) {
    const float length = dir.length();
    if (length < 1e-6f) return;
    Transform& t = transform();
    const Vec3 f = t.forward();
    // Already facing its way (within a thousandth of a degree, the sine of which bounds the cross
    // product): the pose and its limbs stay as they are, and no angle is worked out.
    constexpr float kSinFacing = 1.745e-5f;
    const float across = f.x * dir.y - f.z * dir.x, along = f.x * dir.x + f.z * dir.y;
    if (along > 0 && std::fabs(across) < kSinFacing * std::sqrt(f.x * f.x + f.z * f.z) * length) return;
    const float current = std::atan2(f.x, f.z) * kRad2Deg;
    const float wanted = std::atan2(dir.x, dir.y) * kRad2Deg;
    float delta = std::remainder(wanted - current, 360.0f);
    const float maxTurn = std::max(0.0f, angularSpeed) * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    t.setRotation(Quat::euler({0, current + delta, 0}));
}

void NavAgent::advance(float dt) {
    velocity_ = {};
    if (hasPath_ && next_ >= corners_.size()) clearRoute();
    if (isStopped || !hasPath_) {
        currentSpeed_ = 0;
        return;
    }
    if (dt <= 0) return;  // time stands still: keep the pace for when it runs again
    Transform& t = transform();
    const Vec3 p3 = t.position();
    const Vec2 from = flat(p3);
    const float toGo = remainingFrom(from, corners_, next_) - std::max(0.0f, stoppingDistance);
    if (toGo <= 1e-4f) {
        clearRoute();
        return;
    }
    float target = std::max(0.0f, speed);
    if (acceleration > 0) {
        // Speed up at `acceleration`; brake on the curve that stops exactly at the end of the route.
        const float braking = std::sqrt(2 * acceleration * toGo);
        target = std::min(target, braking);
        currentSpeed_ = std::min(moveTowards(currentSpeed_, target, acceleration * dt), braking);
    } else {
        currentSpeed_ = target;
    }
    // Near the end the braking curve would crawl: never slower than finishing within the frame allows.
    float step = std::min(std::max(currentSpeed_, std::min(target, 0.2f)) * dt, toGo);
    Vec2 pos = from;
    while (step > 0 && next_ < corners_.size()) {
        const Vec2 d = corners_[next_] - pos;
        const float len = d.length();
        if (len <= step) {
            pos = corners_[next_++];
            step -= len;
        } else {
            pos = pos + d * (step / len);
            step = 0;
        }
    }
    t.setPosition({pos.x, p3.y, pos.y});
    const Vec2 moved = pos - from;
    velocity_ = {moved.x / dt, 0, moved.y / dt};
    faceTowards(moved, dt);
    if (toGo - moved.length() <= 1e-4f) {
        const Vec3 v = velocity_;
        clearRoute();
        velocity_ = v;
    }
}

}  // namespace colossal
