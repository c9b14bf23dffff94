#pragma once
// Draws a flat-shaded mesh at its object's transform: a primitive ("box", "sphere", "cylinder",
// "capsule", "cone", "plane", "quad") in a colour.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    Color color{0.8f, 0.8f, 0.8f, 1};
    std::string material = "default";  // "default" lit, "unlit" (signs, glows)
    int meshId = -1;                   // the renderer's id, resolved once
    static void describe(Describe<MeshRenderer>& d) {
        d.field("mesh", &MeshRenderer::mesh).field("color", &MeshRenderer::color).field("material", &MeshRenderer::material);
    }
};

}  // namespace colossal
