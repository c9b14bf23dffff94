#pragma once
// A plain follower: keeps the horizontal offset to its target that it had at start, and its own
// height; never turns.
#include "platform/core/Component.h"

namespace colossal {

class CameraFollow : public Component {
public:
    Ref<Transform> target;
    float XOffset = 0;
    float ZOffset = 0;

    void start() override;
    void update() override;
    static void describe(Describe<CameraFollow>& d) { COLOSSAL_FIELDS(d, target, XOffset, ZOffset); }
};

}  // namespace colossal
