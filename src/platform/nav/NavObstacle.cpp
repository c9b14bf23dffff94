/*
 * Flattens a box onto the ground for the grid and registers it with the NavSystem while enabled;
 * coming and going each mark the grid for a rebuild.
 */
#include "platform/nav/NavObstacle.h"

#include "platform/nav/NavSystem.h"

namespace colossal {

void NavObstacle::footprint(Vec2& mid, Vec2& u, Vec2& v, float& halfU, float& halfV) const {
    const Transform& t = transform();
    const Vec3 c = t.transformPoint(center);
    const Quat r = t.rotation();
    const Vec3 s = t.lossyScale();
    auto side = [](Vec3 axis, float half, Vec2& dir, float& extent) {
        const Vec2 flat{axis.x * half, axis.z * half};
        extent = flat.length();
        dir = extent > 1e-6f ? flat * (1.0f / extent) : Vec2{1, 0};
    };
    side(r * Vec3::right(), std::fabs(size.x * s.x) * 0.5f, u, halfU);
    side(r * Vec3::forward(), std::fabs(size.z * s.z) * 0.5f, v, halfV);
    mid = {c.x, c.z};
}

void NavObstacle::onEnable() {
    if (NavSystem* s = NavSystem::find()) s->addObstacle(*this);
}

void NavObstacle::onDisable() {
    if (NavSystem* s = NavSystem::find()) s->removeObstacle(*this);
}

}  // namespace colossal
