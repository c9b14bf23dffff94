#include "creature/DinoInput.h"

#include "creature/DinoController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace colossal {

void DinoInput::start() {
    sprint = false;
    input_ = engine().system<InputSystem>();
    auto cameras = engine().findWithTag("MainCamera");
    if (!cameras.empty()) {
        m_Cam = &cameras.front()->transform();
    } else {
        Log::warn(
            "Warning: no main camera found. character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
        m_Cam = nullptr;
    }
    m_Character = need<DinoController>();
}

void DinoInput::update() {
    InputSystem* in = input_;
    sprint = in && in->button("Sprint");
    // A press waits for the next physics step, which uses it once.
    if (!m_Jump) m_Jump = in && in->buttonDown("Jump");
    upButton = in && in->button("Up");
    if (DinoController* c = m_Character.get()) {
        c->movement.fire = in && in->button("Fire");
        c->movement.upButton = upButton;
    }
}

void DinoInput::fixedUpdate() {
    InputSystem* in = input_;
    const float h = in ? in->axis("Horizontal") : 0;
    const float v = in ? in->axis("Vertical") : 0;
    Vec3 move;
    Vec3 camRight = Vec3::right();
    if (Transform* cam = m_Cam.get()) {
        // The camera's own forward, tilt included: looking down shortens the request on the ground.
        m_CamForward = cam->forward();
        camRight = cam->right();
        move = m_CamForward * v + camRight * h;
    } else {
        move = Vec3::forward() * v + Vec3::right() * h;
    }
    if (sprint) {
        // Full length along the view; with no camera to look along, along world forward.
        const Vec3 along = m_Cam ? m_CamForward : Vec3::forward();
        move = along * 1.0f + camRight * 0.0f;
    } else {
        move = move * 0.5f;
    }
    m_Move = move;
    if (DinoController* c = m_Character.get()) c->Move(move, m_Jump);
    m_Jump = false;
}

void DinoInput::describe(Describe<DinoInput>& d) {
    COLOSSAL_FIELDS(d, m_Character, m_Cam, m_CamForward, m_Move, m_Jump, sprint, upButton);
    COLOSSAL_OPTIONAL(d, m_Character, m_Cam);
}

}  // namespace colossal
