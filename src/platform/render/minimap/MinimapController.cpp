/*
 * Projects world positions into the map's -1..1 square around the target and builds the marker
 * list and the camera that go with it. center() and mapYaw() feed both toMap() and mapCamera(),
 * which keeps icons and ground picture aligned. The markers come from the engine's MinimapSystem,
 * where the controller also registers itself while enabled.
 */
#include "platform/render/minimap/MinimapController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/minimap/MinimapSystem.h"

namespace colossal {
namespace {

// Heading about Y in degrees: 0 faces +Z, 90 faces +X.
float headingOf(const Transform& t) {
    Vec3 f = t.forward();
    if (f.x * f.x + f.z * f.z < 1e-12f) return 0;  // looking straight up or down
    return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace

Vec3 MinimapController::center() const {
    Transform* t = target.get();
    return t ? t->position() : Vec3{};
}

float MinimapController::mapYaw() const {
    Transform* t = target.get();
    return (followRotation && t) ? headingOf(*t) : 0.0f;
}

Vec2 MinimapController::toMap(Vec3 world) const {
    const Vec3 rel = world - center();
    const float yaw = mapYaw() * kDeg2Rad;
    const float s = std::sin(yaw), c = std::cos(yaw);
    // The floor keeps a zero or negative radius from dividing by zero or mirroring the map. With
    // yaw 90 and radius 60, a point 30 units along +X lands at (0, 0.5), straight ahead of the
    // target.
    const float r = worldRadius > 1e-6f ? worldRadius : 1e-6f;
    // Components along the map's right (c, -s) and up (s, c) in the XZ plane.
    return {(rel.x * c - rel.z * s) / r, (rel.x * s + rel.z * c) / r};
}

void MinimapController::markers(std::vector<MarkerView>& out) const {
    out.clear();
    auto* system = engine().system<MinimapSystem>();
    if (!system || !hasTarget()) return;
    const float yaw = mapYaw();
    for (const MinimapMarker* m : system->markers()) {
        if (!m) continue;
        MarkerView v;
        v.position = toMap(m->transform().position());
        const float reach =
            circular ? v.position.length() : std::max(std::fabs(v.position.x), std::fabs(v.position.y));
        if (reach > 1) {
            if (!m->keepInView) continue;
            // Dividing by the reach keeps the direction and puts the marker on the edge: on a
            // square map (2, 1) has reach 2 and becomes (1, 0.5).
            v.position = v.position * (1 / reach);
            v.pinned = true;
        }
        v.color = m->color;
        v.size = m->size;
        v.shape = m->shape;
        // Headings grow clockwise seen from above while icons turn counter-clockwise, hence map
        // yaw minus heading. Both lie within -180..180, so one correction is enough: 170 - (-100)
        // = 270 becomes -90.
        v.rotationDeg = yaw - headingOf(m->transform());
        if (v.rotationDeg <= -180) v.rotationDeg += 360;
        if (v.rotationDeg > 180) v.rotationDeg -= 360;
        v.marker = m;
        out.push_back(v);
    }
    // Insertion sort: stable, allocation-free, and linear when the orders already agree (the usual case).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1].marker->order > out[j].marker->order; --j)
            std::swap(out[j - 1], out[j]);
}

std::vector<MarkerView> MinimapController::markers() const {
    std::vector<MarkerView> out;
    markers(out);
    return out;
}

Json MinimapController::markersJson() const {
    Json out = Json::array();
    for (const MarkerView& v : markers())
        out.push_back({{"path", v.marker->path()}, {"position", Codec<Vec2>::toJson(v.position)}});
    return out;
}

CameraView MinimapController::mapCamera(float height) const {
    CameraView v;
    const float yaw = mapYaw() * kDeg2Rad;
    v.position = center() + Vec3{0, height, 0};
    // Looking straight down leaves the usual up direction undefined, so the map's up is given as
    // the yaw's direction on the ground, the same one toMap() uses.
    v.rotation = lookRotation({0, -1, 0}, {std::sin(yaw), 0, std::cos(yaw)});
    v.orthographic = true;
    v.orthoSize = worldRadius;
    v.nearZ = 0.3f;
    v.farZ = height * 2;
    return v;
}

void MinimapController::onEnable() {
    if (auto* s = engine().system<MinimapSystem>()) s->add(*this);
}

void MinimapController::onDisable() {
    if (auto* s = engine().system<MinimapSystem>()) s->remove(*this);
}

}  // namespace colossal
