#pragma once
// Reads the on-screen joystick and buttons, builds a camera-relative movement request and hands it
// to the creature's controller once per physics step.
#include "platform/core/Component.h"

namespace colossal {

class DinoController;
class InputSystem;

class DinoInput : public Component {
public:
    Ref<DinoController> m_Character;
    Ref<Transform> m_Cam;  // the main camera, empty when there is none
    Vec3 m_CamForward;     // of the last physics step
    Vec3 m_Move;           // the request of the last physics step
    bool m_Jump = false;   // pressed since the last physics step
    bool sprint = false;
    bool upButton = false;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    static void describe(Describe<DinoInput>& d);

private:
    InputSystem* input_ = nullptr;  // the engine's on-screen, keyboard and gamepad input
};

}  // namespace colossal
