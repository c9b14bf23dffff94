#pragma once
// Shakes the gameplay camera's picture: impacts add "trauma" (0..1) that dies away on real time;
// the shake grows with the square of it, so small knocks stay small. It moves only what the camera
// shows (its view offset), never the camera object, so the follow and everything that reads the
// camera see it still. The player can switch it off in the settings (saved as "CameraShake": 2 off,
// anything else on). A punch-in (at a meal) pushes the picture towards what the camera
// looks at for a moment, under the same switch.
#include "platform/core/Component.h"

namespace colossal {

class Camera;

class CameraShake : public Component {
public:
    static inline Ref<CameraShake> instance;
    static inline bool shakeOn = true;  // the setting, read from the saved progress at each start

    float maxOffset = 0.7f;   // metres at full trauma
    float maxRoll = 2.5f;     // degrees at full trauma
    float frequency = 16;     // of the wobble, Hz
    float decay = 1.5f;       // trauma lost per second of real time
    float punchRise = 0.06f;  // real seconds to the deepest point of a punch-in
    float punchFall = 0.15f;  // real seconds for a punch-in to fall back to a third

    void Shake(float amount);  // adds trauma, capped at 1
    void Punch(float metres);  // a punch-in of this depth; a deeper one replaces a shallower one
    float trauma() const { return trauma_; }
    // From the saved setting: true unless it was switched off.
    static bool settingOn();

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(Describe<CameraShake>& d);

private:
    void still();
    float punchDepth() const;  // how far the punch-in pushes the picture now

    Ref<Camera> camera_;
    float trauma_ = 0;
    float clock_ = 0;
    float punch_ = 0, punchAge_ = 0;
};

}  // namespace colossal
