#pragma once
// One pooled pop-up text: each showing nudges it by a random offset and hides it DestroyTime later.
#include "platform/core/Component.h"

namespace colossal {

class FloatingText : public Component {
public:
    float DestroyTime = 1;
    Vec3 RandomizeIntensity{0, 0, 0};  // largest offset per axis, added to the local position

    void onEnable() override;
    void disableObject();

    static void describe(Describe<FloatingText>& d) {
        COLOSSAL_FIELDS(d, DestroyTime, RandomizeIntensity);
        COLOSSAL_RANGE(d, 0, 3600, DestroyTime);
        COLOSSAL_OPS(d, disableObject);
    }
};

}  // namespace colossal
