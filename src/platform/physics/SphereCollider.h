#pragma once
#include "platform/physics/Collider.h"

namespace colossal {

// Scaled by the largest axis of its object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    ColliderShape shape() const override;
    static void describe(Describe<SphereCollider>& d);

private:
    float radius_ = 0.5f;
};

}  // namespace colossal
