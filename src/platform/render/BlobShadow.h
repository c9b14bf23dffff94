#pragma once
// A soft dark disc on the ground under its object (creatures, vehicles, people): at the object's X
// and Z, on the ground height `ground`, `radius` across at scale 1 (it grows with the object's scale).
#include "platform/render/RenderListed.h"

namespace colossal {

class BlobShadow : public RenderListed<BlobShadow> {
public:
    float radius = 1;
    float ground = 0;  // the height of the ground it lies on

    static void describe(Describe<BlobShadow>& d) {
        COLOSSAL_FIELDS(d, radius, ground);
        COLOSSAL_RANGE(d, 0, 1000, radius);
    }
};

}  // namespace colossal
