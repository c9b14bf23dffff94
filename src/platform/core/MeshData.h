#pragma once
// Triangle meshes as plain data, and the built-in low-poly primitives.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace colossal {

// Flat shaded: every face has its own vertices carrying the face normal. Triangles wind clockwise when
// seen from the front (outward normal = cross(b - a, c - a)), the natural order in a left-handed world.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
};

// The built-in meshes, sized as the usual engine primitives so prefab scales read the same:
//   "box"      unit cube centred on the origin
//   "sphere"   diameter 1, centred
//   "cylinder" diameter 1, height 2 (y -1..1), centred
//   "capsule"  diameter 1, height 2 including the caps, centred
//   "cone"     base diameter 1 at y -0.5, apex at y 0.5
//   "plane"    10 x 10 in XZ at y 0, facing up (a ground tile)
//   "quad"     1 x 1 in XY, facing -Z (towards a camera looking along +Z)
// An unknown name gives an empty mesh. Coarse: fewer facets (the renderer draws far copies with it).
MeshData makePrimitive(const std::string& name, bool coarse = false);
const std::vector<std::string>& primitiveNames();

// A component that shows a mesh by name (the renderer's MeshRenderer): a mesh collider without a mesh
// of its own takes the one its object shows, without the physics knowing the renderer.
class MeshSource {
public:
    virtual ~MeshSource() = default;
    virtual const std::string& meshName() const = 0;
};

}  // namespace colossal
