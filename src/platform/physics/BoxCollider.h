/*
 * A box collider whose size lives in the inherited shape_, so setting it also rebuilds the physics
 * shape.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace colossal {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vec3 size() const { return shape_.size; }
    void setSize(Vec3 s) { setShape(&ColliderShape::size, s); }
    static void describe(Describe<BoxCollider>& d);
};

}  // namespace colossal
