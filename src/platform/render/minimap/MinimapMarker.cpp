/*
 * Turns a marker's shape name into its enum value, and lists the marker with the MinimapSystem
 * while it is enabled; without that system, enabling and disabling do nothing here.
 */
#include "platform/render/minimap/MinimapMarker.h"

#include "platform/core/Engine.h"
#include "platform/render/minimap/MinimapSystem.h"

namespace colossal {

void MinimapMarker::setShape(const std::string& name) {
    if (name == "circle")
        shape = Shape::Circle;
    else if (name == "arrow")
        shape = Shape::Arrow;
    else
        throw DataError("unknown marker shape \"" + name + "\" (circle, arrow)");
}

void MinimapMarker::onEnable() {
    if (auto* s = engine().system<MinimapSystem>()) s->add(*this);
}

void MinimapMarker::onDisable() {
    if (auto* s = engine().system<MinimapSystem>()) s->remove(*this);
}

}  // namespace colossal
