#pragma once
// The tutorial's demo point: its `glow` (the gate of posts and the beam that show it beside the
// creature) stands only while the first-play tutorial waits for the creature to reach it, and goes out
// once the creature has touched the point. Out of the tutorial the point keeps its plain look.
#include "platform/core/Component.h"

namespace colossal {

class TutorialBeacon : public Component {
public:
    Ref<Object> glow;

    void awake() override;
    // The creature's body touched the demo point.
    void reached();
    static void describe(Describe<TutorialBeacon>& d) { COLOSSAL_FIELDS(d, glow); }
};

}  // namespace colossal
