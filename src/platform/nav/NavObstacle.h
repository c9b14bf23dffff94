#pragma once
// A box that people and animals walk around (a building, a wall, a park bench). Its footprint on
// the ground is what counts: the box's local X and Z sides, turned and scaled with the object.
// The ground grid is built from the obstacles once per scene and again only when one is shown
// or hidden; moving an obstacle afterwards changes nothing.
#include "platform/core/Component.h"

namespace colossal {

class NavObstacle : public Component {
public:
    Vec3 size{1, 1, 1};
    Vec3 center{0, 0, 0};

    // World footprint: centre, unit axes u (local X) and v (local Z) on the ground, half extents.
    void footprint(Vec2& mid, Vec2& u, Vec2& v, float& halfU, float& halfV) const;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<NavObstacle>& d) { COLOSSAL_FIELDS(d, size, center); }
};

}  // namespace colossal
