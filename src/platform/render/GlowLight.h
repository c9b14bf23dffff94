#pragma once
// A local coloured light on an object (a flame, an explosion, a warning lamp): it lights the lit
// meshes within `range` of the object, most at its centre. The few nearest the camera light a frame
// (kMaxGlows); a glow of intensity 0 lights nothing.
#include "platform/render/RenderListed.h"

namespace colossal {

class GlowLight : public RenderListed<GlowLight> {
public:
    Color color{1, 0.6f, 0.25f, 1};
    float intensity = 1;
    float range = 12;

    static void describe(Describe<GlowLight>& d) {
        COLOSSAL_FIELDS(d, color, intensity, range);
        COLOSSAL_RANGE(d, 0, 100, intensity);
        COLOSSAL_RANGE(d, 0, 10000, range);
    }
};

}  // namespace colossal
