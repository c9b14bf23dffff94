#pragma once
// The directional light: it shines along its object's forward axis. Of several, the one enabled last
// lights the scene.
#include "platform/render/RenderListed.h"

namespace colossal {

class Light : public RenderListed<Light> {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;

    static void describe(Describe<Light>& d) {
        COLOSSAL_FIELDS(d, color, intensity);
        COLOSSAL_RANGE(d, 0, 100, intensity);
    }
};

}  // namespace colossal
