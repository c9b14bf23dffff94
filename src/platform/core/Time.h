#pragma once

namespace colossal {

// The frame's clock. Game time is real time times the global scale; a scale of 0 is the only pause.
struct Time {
    float deltaTime = 0;          // game time of this frame (the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0;  // real time of this frame
    float fixedDeltaTime = 0.02f;
    double time = 0;              // game time since start
    double realtime = 0;          // real time since start
    long frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
};

}  // namespace colossal
