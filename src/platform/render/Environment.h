#pragma once
// The look of a scene's air, one per scene: the sky behind everything, the ambient light that fills
// the faces the sun does not reach, and the distance fog that fades far things into the fog colour.
// Without one, cameras clear to their own clearColor and there is no fog.
#include "platform/render/RenderListed.h"

namespace colossal {

class Environment : public RenderListed<Environment> {
public:
    Color skyColor{0.53f, 0.75f, 0.95f, 1};
    Color ambient{0.4f, 0.4f, 0.45f, 1};
    bool fog = true;
    Color fogColor{0.72f, 0.82f, 0.92f, 1};
    float fogStart = 80;  // distance from the camera where the fog begins
    float fogEnd = 400;   // and where it hides everything

    static void describe(Describe<Environment>& d) {
        COLOSSAL_FIELDS(d, skyColor, ambient, fog, fogColor, fogStart, fogEnd);
        COLOSSAL_RANGE(d, 0, 1e5, fogStart, fogEnd);
    }
};

}  // namespace colossal
