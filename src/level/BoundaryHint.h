#pragma once
// The level's invisible boundary, told: while the creature is within `margin` of the edge of the
// playable ground (the walls at its edge hold it), the hint shows; back in the city, it goes.
#include "platform/core/Component.h"

namespace colossal {

class BoundaryHint : public Component {
public:
    Vec2 halfSize{180, 180};  // the playable ground either way from the origin, x and z
    float margin = 25;
    Ref<Object> hint;

    void update() override;
    static void describe(Describe<BoundaryHint>& d) {
        COLOSSAL_FIELDS(d, halfSize, margin, hint);
        COLOSSAL_RANGE(d, 0, 1e5, halfSize, margin);
    }
};

}  // namespace colossal
