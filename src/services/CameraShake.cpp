/*
 * Turns knocks into a moving view offset and roll on the camera. Shake and Punch only store
 * strength; lateUpdate ages it, writes the result to the camera and lets it fade. When the game is
 * paused, the setting is off or nothing is left, still clears both strength and offset.
 */
#include "services/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

bool CameraShake::settingOn() { return prefs::get(keys::kCameraShake) != 2; }

void CameraShake::awake() {
    instance = this;
    shakeOn = settingOn();
    camera_ = need<Camera>();
}

void CameraShake::onDisable() { still(); }

void CameraShake::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraShake::Shake(float amount) {
    // Written as !(amount > 0) so that NaN is turned away along with zero and negatives.
    if (!shakeOn || !(amount > 0)) return;
    trauma_ = std::min(1.0f, trauma_ + amount);
}

void CameraShake::Punch(float metres) {
    if (!shakeOn || !(metres > 0)) return;
    // Compares with the depth left now: a 1 m punch faded to 0.3 m gives way to one of 0.5 m.
    if (metres < punchDepth()) return;
    punch_ = metres;
    punchAge_ = 0;
}

float CameraShake::punchDepth() const {
    if (punch_ <= 0) return 0;
    if (punchAge_ < punchRise) return punch_ * punchAge_ / punchRise;
    return punch_ * std::exp(-(punchAge_ - punchRise) / punchFall);
}

void CameraShake::still() {
    trauma_ = 0;
    punch_ = 0;
    if (Camera* c = camera_.get()) {
        c->viewOffset = {};
        c->viewRoll = 0;
    }
}

void CameraShake::lateUpdate() {
    Camera* cam = camera_.get();
    if (!cam) return;
    if (time().timeScale == 0 || !shakeOn || (trauma_ <= 0 && punch_ <= 0)) {  // a pause stills the camera
        still();
        return;
    }
    const float dt = time().unscaledDeltaTime;
    clock_ += dt;
    punchAge_ += dt;
    const float punch = punchDepth();
    // The exponential fall never reaches zero by itself, so it is ended below 1 cm.
    if (punchAge_ > punchRise && punch < 0.01f) punch_ = 0;
    // Trauma 0.5 gives 0.25, so at most 0.175 m of the default 0.7 m on each axis.
    const float s = trauma_ * trauma_;
    // Unrelated sines read as noise and stay smooth from frame to frame.
    const float w = clock_ * frequency * 6.2831853f;
    // The weights 0.6 and 0.4 add up to 1, which keeps x and y within -1 to 1.
    const float x = std::sin(w * 1.00f) * 0.6f + std::sin(w * 2.31f + 1.3f) * 0.4f;
    const float y = std::sin(w * 1.17f + 2.1f) * 0.6f + std::sin(w * 2.73f + 0.4f) * 0.4f;
    cam->viewOffset = Vec3{x, y, 0} * (maxOffset * s) + Vec3::forward() * punch;
    cam->viewRoll = std::sin(w * 0.83f + 4.2f) * maxRoll * s;
    trauma_ = std::max(0.0f, trauma_ - decay * dt);
}

void CameraShake::describe(Describe<CameraShake>& d) {
    COLOSSAL_FIELDS(d, maxOffset, maxRoll, frequency, decay, punchRise, punchFall);
    COLOSSAL_RANGE(d, 0, 100, maxOffset);
    COLOSSAL_RANGE(d, 0, 180, maxRoll);
    COLOSSAL_RANGE(d, 0, 1000, frequency, decay);
    COLOSSAL_RANGE(d, 0.001f, 10, punchRise, punchFall);
    d.readOnly("trauma", &CameraShake::trauma);
    COLOSSAL_OPS(d, Shake, Punch);
    COLOSSAL_STATICS(d, instance, shakeOn);
}

}  // namespace colossal
