/*
 * Passes a blow on to the camera shake, the hit-stop and the impact sounds, each through its
 * static instance. An effect whose instance is absent is skipped, so callers need no checks.
 */
#include "services/Impact.h"

#include <algorithm>

#include "services/CameraShake.h"
#include "services/HitStop.h"
#include "services/ImpactSounds.h"

namespace colossal::impact {

namespace {

constexpr float kFeltDistance = 90;  // metres: further blows do not shake the camera

}  // namespace

void felt(Vec3 where, float strength, bool landed) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (CameraShake* shake = CameraShake::instance.get()) {
        float d = distance(shake->transform().position(), where);
        // Linear fade: 1 at the camera, 0.5 at 45 metres, 0 from 90 on.
        float near = std::clamp(1 - d / kFeltDistance, 0.0f, 1.0f);
        shake->Shake(strength * near * 0.9f);
    }
    // From 0.03 s for the weakest blow to 0.09 s at full strength, under HitStop's default cap.
    if (landed)
        if (HitStop* stop = HitStop::instance.get()) stop->Stop(0.03f + 0.06f * strength);
    if (strength >= 0.5f)
        if (ImpactSounds* s = ImpactSounds::instance.get()) s->duckMusic(strength);
}

void punchIn(float metres) {
    if (CameraShake* shake = CameraShake::instance.get()) shake->Punch(metres);
}

void sound(const std::string& clip, Vec3 where, float volume) {
    if (ImpactSounds* s = ImpactSounds::instance.get()) s->playAt(clip, where, volume);
}

}  // namespace colossal::impact
