#include "platform/render/DrawOrder.h"

#include <algorithm>
#include <cmath>

namespace colossal {

namespace {

// Below this projected radius in pixels a primitive's coarse version looks the same.
constexpr float kCoarseBelowPixels = 14;
// Below this projected radius a mesh covers less than a pixel across: it is not drawn at all (far
// people, animals and small props, whose triangles a software rasteriser would still set up one by one).
constexpr float kUnseenBelowPixels = 0.5f;

bool sameColour(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

}  // namespace

MeshBounds measureMesh(const MeshData& mesh) {
    MeshBounds b;
    if (mesh.positions.empty()) return b;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (Vec3 p : mesh.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    b.centre = (lo + hi) * 0.5f;
    for (Vec3 p : mesh.positions) b.radius = std::max(b.radius, distance(p, b.centre));
    return b;
}

Frustum Frustum::of(const Mat4& viewProj) {
    Frustum f;
    const float* m = viewProj.m;
    int k = 0;
    for (int r = 0; r < 3; ++r)
        for (float s : {1.0f, -1.0f}) {
            float a = m[3] + s * m[r], b = m[7] + s * m[4 + r], c = m[11] + s * m[8 + r],
                  d = m[15] + s * m[12 + r];
            float l = std::sqrt(a * a + b * b + c * c);
            if (l > 0) a /= l, b /= l, c /= l, d /= l;
            f.p[k][0] = a, f.p[k][1] = b, f.p[k][2] = c, f.p[k][3] = d;
            ++k;
        }
    return f;
}

PassView PassView::of(const CameraView& cam, int viewportWidth, int viewportHeight, int viewportX,
                      int viewportY) {
    PassView v;
    const auto vw = static_cast<float>(std::max(viewportWidth, 1)),
               vh = static_cast<float>(std::max(viewportHeight, 1));
    Quat rot = cam.rotation.normalized();
    float aspect = vw / vh;
    Mat4 view = Mat4::trs(cam.position, rot, Vec3::one()).inverseRigid();
    float os = cam.orthoSize;
    Mat4 proj = cam.orthographic ? Mat4::ortho(-os * aspect, os * aspect, -os, os, cam.nearZ, cam.farZ)
                                 : Mat4::perspective(cam.fieldOfView, aspect, cam.nearZ, cam.farZ);
    v.viewProj = proj * view;
    v.eye = cam.position;
    v.right = rot * Vec3::right();
    v.up = rot * Vec3::up();
    v.forward = rot * Vec3::forward();
    v.pixelScale = cam.orthographic ? vh / (2 * std::max(os, 1e-3f))
                                    : vh / (2 * std::tan(cam.fieldOfView * kDeg2Rad * 0.5f));
    v.x = static_cast<float>(viewportX);
    v.y = static_cast<float>(viewportY);
    v.width = vw;
    v.height = vh;
    return v;
}

bool PassView::within(Vec3 c, float r, const std::vector<PixelRect>& rects) const {
    const float* m = viewProj.m;
    // The pixel of a point, false behind the eye (a sphere reaching behind it may show anywhere).
    auto pixel = [&](Vec3 p, float& px, float& py) {
        const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        if (cw <= 1e-4f) return false;
        px = x + ((m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12]) / cw * 0.5f + 0.5f) * width;
        py = y + ((m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13]) / cw * 0.5f + 0.5f) * height;
        return true;
    };
    float cx = 0, cy = 0;
    if (!pixel(c, cx, cy)) return false;
    for (const PixelRect& rect : rects) {
        const auto x0 = static_cast<float>(rect.x), y0 = static_cast<float>(rect.y),
                   x1 = static_cast<float>(rect.x + rect.w), y1 = static_cast<float>(rect.y + rect.h);
        if (cx < x0 || cx > x1 || cy < y0 || cy > y1) continue;
        // The corners of the box around the sphere: their pixels bound all of it (a box wholly before
        // the eye projects into the hull of its corners).
        bool inside = true;
        for (int k = 0; k < 8 && inside; ++k) {
            const Vec3 p{c.x + (k & 1 ? r : -r), c.y + (k & 2 ? r : -r), c.z + (k & 4 ? r : -r)};
            float px = 0, py = 0;
            inside = pixel(p, px, py) && px >= x0 && px <= x1 && py >= y0 && py <= y1;
        }
        if (inside) return true;
    }
    return false;
}

bool fogHidesFar(const Lighting& light, const CameraView& camera) {
    return light.fog && !camera.orthographic && sameColour(light.fogColor, camera.clearColor);
}

void DrawOrder::build(const FramePass& pass, const PassView& view, const std::vector<MeshBounds>& meshes) {
    const int meshCount = static_cast<int>(meshes.size());
    order_.clear();
    items_.clear();
    runs_.clear();
    opaqueRuns_ = 0;
    if (pass.items.empty() || meshCount == 0) return;
    const Frustum frustum = Frustum::of(view.viewProj);
    const bool fogHides = fogHidesFar(pass.light, pass.camera);
    const float fogEnd = pass.light.fogEnd;
    const bool ortho = pass.camera.orthographic;
    const Vec3 eye = view.eye;
    for (size_t i = 0; i < pass.items.size(); ++i) {
        const DrawItem& it = pass.items[i];
        if (it.mesh < 0 || it.mesh >= meshCount || it.color.a <= 0) continue;
        const MeshBounds& g = meshes[it.mesh];
        if (!g.drawable) continue;
        const float* m = it.model.m;
        Vec3 c = it.model.transformPoint(g.centre);
        float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2], sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
              sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
        float r = g.radius * std::sqrt(std::max(sx, std::max(sy, sz)));
        if ((fogHides && (c - eye).length() - r > fogEnd) || !frustum.sees(c, r)) continue;
        float det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[4] * (m[1] * m[10] - m[2] * m[9]) +
                    m[8] * (m[1] * m[6] - m[2] * m[5]);
        float depth = dot(c - eye, view.forward);
        MeshId mesh = it.mesh;
        float pixels = r * view.pixelScale / (ortho ? 1.0f : std::max(depth, 1e-3f));
        if (pixels < kUnseenBelowPixels || (!pass.hidden.empty() && view.within(c, r, pass.hidden))) continue;
        if (g.coarse >= 0 && pixels < kCoarseBelowPixels) mesh = g.coarse;
        const bool blended = it.color.a < 0.999f;
        order_.push_back({(blended ? 2 * meshCount : 0) + mesh * 2 + (det < 0 ? 1 : 0),
                          blended ? -depth : depth, static_cast<int>(i)});
    }
    // One run per key: opaque meshes first, front to back within a mesh so the depth test rejects what
    // they hide early; then the blended ones, back to front. Ties go by the list's order, so that which
    // of two faces in one plane shows does not change with what else is drawn.
    std::sort(order_.begin(), order_.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.depth != b.depth ? a.depth < b.depth : a.item < b.item;
    });
    items_.reserve(order_.size());
    for (size_t k = 0; k < order_.size(); ++k) {
        const int key = order_[k].key;
        items_.push_back(order_[k].item);
        if (runs_.empty() || k == 0 || order_[k - 1].key != key) {
            const int local = key % (2 * meshCount);
            runs_.push_back({local / 2, local % 2 == 1, k, 0});
            if (key < 2 * meshCount) opaqueRuns_ = runs_.size();
        }
        ++runs_.back().count;
    }
}

void DrawOrder::sortParticles(const FramePass& pass, const PassView& view) {
    particleOrder_.clear();
    particles_.clear();
    for (size_t i = 0; i < pass.particles.size(); ++i) {
        const Particle& p = pass.particles[i];
        if (p.size <= 0 || p.color.a <= 0) continue;
        particleOrder_.emplace_back(dot(p.position - view.eye, view.forward), static_cast<int>(i));
    }
    // Back to front, so the soft edges blend over what is behind them.
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : particleOrder_) particles_.push_back(entry.second);
}

}  // namespace colossal
