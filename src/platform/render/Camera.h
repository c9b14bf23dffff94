#pragma once
// A perspective camera at its object's transform. The enabled camera with the highest depth is drawn
// (of equal depths, the one enabled last). With an Environment in the scene its sky is the backdrop,
// otherwise clearColor is.
#include "platform/render/RenderListed.h"

namespace colossal {

class Camera : public RenderListed<Camera> {
public:
    float depth = 0;
    float fieldOfView = 60;
    float near = 0.3f;
    float far = 1000;
    Color clearColor{0.53f, 0.75f, 0.95f, 1};
    // Moves only the picture, not the object (a camera shake): along the camera's own axes, and a
    // roll about its view in degrees. Nothing else sees it.
    Vec3 viewOffset;
    float viewRoll = 0;

    static void describe(Describe<Camera>& d) {
        COLOSSAL_FIELDS(d, depth, fieldOfView, near, far, clearColor);
        COLOSSAL_RANGE(d, 1, 179, fieldOfView);
        COLOSSAL_RANGE(d, 0.001, 1e6, near, far);
    }
};

}  // namespace colossal
