#pragma once
// The completion camera: once started it takes over from the gameplay camera and circles the
// selected creature; while cameraCheck is set it keeps its own camera off.
#include "platform/core/Component.h"

namespace colossal {

class rotateCamera : public Component {
public:
    static inline bool cameraCheck = false;  // set by the completion

    void start() override;
    void update() override;
    static void describe(Describe<rotateCamera>& d) { COLOSSAL_STATICS(d, cameraCheck); }

    static constexpr float kDegreesPerSecond = 60;
};

}  // namespace colossal
