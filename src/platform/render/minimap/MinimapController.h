#pragma once
// The minimap: a square (or round) top-down view of `worldRadius` world units either way around a
// target transform, north (+Z) up, or the target's facing up with `followRotation`. Map coordinates
// run -1..1 across the shown area: x to the right, y up.
//
// The renderer draws the ground from mapCamera() into a square target and the icons of markers() on
// top; a MarkerView's rotationDeg is counter-clockwise, as UiQuad::rotationDeg, for an icon that
// points up. Without a target there is no map: markers() is empty and hasTarget() false.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/minimap/MinimapMarker.h"

namespace colossal {

struct MarkerView {
    Vec2 position;  // -1..1 on both axes
    Color color;
    float size = 0.06f;  // share of the map's width
    MinimapMarker::Shape shape = MinimapMarker::Shape::Circle;
    float rotationDeg = 0;  // counter-clockwise from map up
    bool pinned = false;    // outside the area and held at its edge (keepInView)
    const MinimapMarker* marker = nullptr;
};

class MinimapController : public Component {
public:
    Ref<Transform> target;
    float worldRadius = 60;  // half the width of the shown area, world units
    bool followRotation = false;
    bool circular = false;  // clip to the inscribed circle instead of the square

    void setTarget(Transform* t) { target = t; }
    bool hasTarget() const { return target.get() != nullptr; }
    Vec3 center() const;   // the target's position (the origin without one)
    float mapYaw() const;  // degrees the map is turned: the target's heading when following it
    Vec2 toMap(Vec3 world) const;

    // Active markers inside the area (or pinned to its edge), ordered by `order`, then by when they
    // were switched on.
    std::vector<MarkerView> markers() const;
    void markers(std::vector<MarkerView>& out) const;  // clears and fills `out`
    // The same for the console: [{"path", "position": [x, y]}, ...].
    Json markersJson() const;
    // Orthographic, looking straight down from `height` above the centre, orthoSize = worldRadius.
    CameraView mapCamera(float height = 150) const;

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<MinimapController>& d) {
        COLOSSAL_FIELDS(d, target, worldRadius, followRotation, circular);
        COLOSSAL_OPTIONAL(d, target);
        COLOSSAL_RANGE(d, 1, 1e5, worldRadius);
        d.readOnly("markers", &MinimapController::markersJson);
    }
};

}  // namespace colossal
