#pragma once
#include "platform/physics/Collider.h"

namespace colossal {

// Scaled by the largest axis of its object's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius() const { return shape_.radius; }
    void setRadius(float r) { setShape(&ColliderShape::radius, r); }
    static void describe(Describe<SphereCollider>& d);
};

}  // namespace colossal
