#pragma once
// A shape from a mesh, sized by the object's scale: the collider's own `mesh` (a primitive name), or,
// when that is empty, the mesh its object shows (a MeshSource: the MeshRenderer). Closed primitives
// give their exact convex shape; flat ones ("plane", "quad") give triangles when static and a thin box
// on a rigid body.
#include <string>
#include <utility>

#include "platform/physics/Collider.h"

namespace colossal {

class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}
    const std::string& mesh() const { return shape_.mesh; }
    void setMesh(std::string m) { setShape(&ColliderShape::mesh, std::move(m)); }
    bool convex() const { return shape_.convex; }
    void setConvex(bool c) { setShape(&ColliderShape::convex, c); }
    ColliderShape shape() const override;
    static void describe(Describe<MeshCollider>& d);
};

}  // namespace colossal
