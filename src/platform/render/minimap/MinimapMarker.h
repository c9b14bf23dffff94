#pragma once
// An icon on the minimap at its object's ground position (X and Z). Switched on and off through
// `enabled`; only active markers are listed (see MinimapController::markers).
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class MinimapMarker : public Component {
public:
    enum class Shape { Circle, Arrow };  // an arrow points the way its object faces

    Color color{1, 0.85f, 0.2f, 1};
    float size = 0.06f;  // icon width as a share of the map's width
    Shape shape = Shape::Circle;
    int order = 0;            // higher draws later (on top)
    bool keepInView = false;  // outside the shown area: pinned to its edge instead of left out

    std::string shapeName() const { return shape == Shape::Arrow ? "arrow" : "circle"; }
    void setShape(const std::string& name);  // "circle", "arrow"; throws DataError

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<MinimapMarker>& d) {
        COLOSSAL_FIELDS(d, color, size);
        d.property("shape", &MinimapMarker::shapeName, &MinimapMarker::setShape);
        COLOSSAL_FIELDS(d, order, keepInView);
    }

private:
    friend class MinimapSystem;
    int systemSlot_ = -1;
};

}  // namespace colossal
