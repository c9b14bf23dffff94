#pragma once
// What a backend draws of a pass, and in which order: the meshes the view can see (frustum, fog, and
// not wholly under the opaque UI of the pass' hidden rects), each at the detail its size on screen
// needs, opaque ones front to back and blended ones back to front, grouped into one run per mesh; the
// particles back to front. Plain data, the same for every backend: a backend only uploads and draws
// what this hands it.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace colossal {

// A mesh's bounding sphere (around the centre of its box) and its coarse version.
struct MeshBounds {
    Vec3 centre;
    float radius = 0;
    MeshId coarse = -1;    // drawn instead when the mesh covers only a few pixels
    bool drawable = true;  // false: nothing to draw (no triangles, or indices past its vertices)
};
MeshBounds measureMesh(const MeshData& mesh);

// The six planes of a column-major view-projection matrix (inside where row3 +- rowN >= 0).
struct Frustum {
    float p[6][4];
    static Frustum of(const Mat4& viewProj);
    bool sees(Vec3 centre, float radius) const {
        for (const auto& q : p)
            if (q[0] * centre.x + q[1] * centre.y + q[2] * centre.z + q[3] < -radius) return false;
        return true;
    }
};

// The camera of a pass set up for a viewport of this many pixels, whose lower-left corner is at pixel
// (viewportX, viewportY) of its target.
struct PassView {
    Mat4 viewProj;
    Vec3 eye, right, up, forward;
    float pixelScale = 1;  // pixels per world unit at distance 1 (perspective), everywhere (orthographic)
    float x = 0, y = 0, width = 1, height = 1;  // the viewport, in pixels of the target
    static PassView of(const CameraView& camera, int viewportWidth, int viewportHeight, int viewportX = 0,
                       int viewportY = 0);
    // Whether all of this sphere shows, if at all, inside one of these rects of the target.
    bool within(Vec3 centre, float radius, const std::vector<PixelRect>& rects) const;
};

// Past the fog's end a mesh is pure fog colour; when that is the sky's colour it cannot be seen.
bool fogHidesFar(const Lighting& light, const CameraView& camera);

// Instances [first, first + count) of the order, all of one mesh, drawn with one call.
struct DrawRun {
    MeshId mesh = -1;
    bool mirrored = false;  // a model matrix with a negative determinant: front faces turn around
    size_t first = 0, count = 0;
};

class DrawOrder {
public:
    // Orders the pass' items against the view; meshes are indexed by MeshId.
    void build(const FramePass& pass, const PassView& view, const std::vector<MeshBounds>& meshes);
    // The pass' items to draw, as indexes into pass.items, in drawing order.
    const std::vector<int>& items() const { return items_; }
    const std::vector<DrawRun>& runs() const { return runs_; }
    size_t opaqueRuns() const { return opaqueRuns_; }  // the first ones; the rest blend

    // The pass' visible particles, as indexes into pass.particles, back to front.
    void sortParticles(const FramePass& pass, const PassView& view);
    const std::vector<int>& particles() const { return particles_; }

private:
    struct SortEntry {
        int key;  // blended after opaque, then mesh, then mirrored
        float depth;
        int item;
    };
    // Kept between passes to reuse their memory.
    std::vector<SortEntry> order_;
    std::vector<int> items_;
    std::vector<DrawRun> runs_;
    size_t opaqueRuns_ = 0;
    std::vector<std::pair<float, int>> particleOrder_;
    std::vector<int> particles_;
};

}  // namespace colossal
