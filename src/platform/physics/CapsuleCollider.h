#pragma once
#include "platform/physics/Collider.h"

namespace colossal {

// height includes both caps; direction is the axis: 0 X, 1 Y, 2 Z.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius() const { return shape_.radius; }
    void setRadius(float r) { setShape(&ColliderShape::radius, r); }
    float height() const { return shape_.height; }
    void setHeight(float h) { setShape(&ColliderShape::height, h); }
    int direction() const { return shape_.direction; }
    void setDirection(int axis);
    static void describe(Describe<CapsuleCollider>& d);
};

}  // namespace colossal
