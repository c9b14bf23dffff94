#pragma once
// The base of the collider components. A collider without a rigid body on its object or a parent is
// static; otherwise it is part of that body's shape. A trigger reports overlaps and stops nothing.
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Component.h"

namespace colossal {

struct PhysicsCollider;
class RigidBody;

// What a collider stands for, in its object's frame before the object's scale.
struct ColliderShape {
    enum Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Box;
    Vec3 size{1, 1, 1};   // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, caps included
    int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
    std::string mesh;     // mesh: a primitive name
    bool convex = false;  // mesh: a convex shape even when static
};

class Collider : public Component {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool t);
    // How far above its bottom (in the object's units, as its size) a contact may push this collider's
    // body up: the step it climbs. Higher up, the contact pushes the body sideways or down only (one
    // straight from above pushes it back towards its middle). So a body stands on its feet alone: a
    // head or a shoulder that meets a roof edge does not carry it up the wall. Read at every new
    // contact; by default every contact lifts.
    float stepHeight = std::numeric_limits<float>::infinity();

    // The body this collider moves with (on its object or the nearest parent), null when static.
    RigidBody* attachedRigidBody() const;
    Ref<RigidBody> attachedRigidBodyRef() const;

    ~Collider() override = 0;  // only the shaped colliders are made
    virtual ColliderShape shape() const { return shape_; }

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Collider>& d);

protected:
    explicit Collider(ColliderShape::Kind kind) { shape_.kind = kind; }
    // Sets one parameter of the shape and rebuilds the physics shape.
    template <class V>
    void setShape(V ColliderShape::*field, V value) {
        shape_.*field = std::move(value);
        shapeChanged();
    }
    // Rebuilds the physics shape after a size change.
    void shapeChanged();

    ColliderShape shape_;  // this kind's parameters; the others stay at their defaults

private:
    friend class PhysicsSystem;
    Vec3 center_{};
    bool trigger_ = false;
    PhysicsCollider* rec_ = nullptr;
};

}  // namespace colossal
