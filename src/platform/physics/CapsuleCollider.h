#pragma once
#include "platform/physics/Collider.h"

namespace colossal {

// height includes both caps; direction is the axis: 0 X, 1 Y, 2 Z.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override;
    static void describe(Describe<CapsuleCollider>& d);

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace colossal
