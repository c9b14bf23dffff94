#pragma once
// A shape from a mesh, sized by the object's scale: the collider's own `mesh` (a primitive name), or,
// when that is empty, the mesh of the object's MeshRenderer. Closed primitives give their exact convex
// shape; flat ones ("plane", "quad") give triangles when static and a thin box on a rigid body.
#include <string>

#include "platform/physics/Collider.h"

namespace colossal {

class MeshCollider : public Collider {
public:
    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string m);
    bool convex() const { return convex_; }
    void setConvex(bool c);
    ColliderShape shape() const override;
    static void describe(Describe<MeshCollider>& d);

private:
    std::string mesh_;
    bool convex_ = false;
};

}  // namespace colossal
