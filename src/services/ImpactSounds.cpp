#include "services/ImpactSounds.h"

#include <algorithm>

#include "level/LevelContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "services/AudioHandler.h"

namespace colossal {

void ImpactSounds::awake() {
    instance = this;
    oneShots_ = object().addComponent<AudioSource>();
    oneShots_->playOnAwake = false;
    ambient_ = object().addComponent<AudioSource>();
    ambient_->playOnAwake = false;
    ambient_->loop = true;
}

void ImpactSounds::start() {
    if (ambientClip.empty() || !ambient_) return;
    ambient_->clip = ambientClip;
    ambient_->setVolume(ambientVolume);
    ambient_->play();
}

void ImpactSounds::onDestroy() {
    if (instance == this) instance = nullptr;
}

float ImpactSounds::attenuation(Vec3 where) const {
    // Heard from the camera that follows the creature.
    Component* cam = LevelContext::current().followCamera.owner.get();
    if (!cam) return 1;
    float d = distance(cam->transform().position(), where);
    if (d <= fullVolumeDistance) return 1;
    if (d >= hearingDistance) return 0;
    // Falls off as 1/distance from full volume, then fades to nothing at the edge of hearing.
    float inverse = fullVolumeDistance / d;
    float edge = 1 - (d - fullVolumeDistance) / (hearingDistance - fullVolumeDistance);
    return inverse * std::min(1.0f, edge * 3);
}

void ImpactSounds::playAt(const std::string& clip, Vec3 where, float volume) {
    if (clip.empty() || !oneShots_ || !hearing()) return;
    float v = volume * attenuation(where);
    if (v <= 0.01f) return;  // out of earshot
    oneShots_->playOneShot(clip, std::min(v, 1.0f));
}

bool ImpactSounds::hearing() const {
    // With the sound switched off nothing is asked for: a one-shot would be dropped anyway.
    const AudioSystem* audio = engine().system<AudioSystem>();
    return !audio || !audio->paused();
}

void ImpactSounds::duckMusic(float amount) { duck_ = std::max(duck_, std::clamp(amount, 0.0f, 1.0f)); }

void ImpactSounds::update() {
    AudioHandler* handler = AudioHandler::instance.get();
    AudioSource* music = handler ? handler->bgMusicAudioSource.get() : nullptr;
    if (!music || (duck_ <= 0 && musicVolume_ < 0)) return;
    if (musicVolume_ < 0) musicVolume_ = music->volume();
    const float level = 1 - duck_ * (1 - duckedMusic);
    music->setVolume(musicVolume_ * level);
    if (duck_ <= 0) {
        musicVolume_ = -1;  // back to its own volume: let it be
        return;
    }
    // Real time: a pause or a hit-stop does not hold the music down.
    duck_ = std::max(0.0f, duck_ - time().unscaledDeltaTime / duckRecovery);
}

void ImpactSounds::describe(Describe<ImpactSounds>& d) {
    COLOSSAL_FIELDS(d, ambientClip, ambientVolume, fullVolumeDistance, hearingDistance, duckedMusic,
                    duckRecovery);
    COLOSSAL_SOUND_CLIPS(d, ambientClip);
    COLOSSAL_RANGE(d, 0, 1, ambientVolume, duckedMusic);
    COLOSSAL_RANGE(d, 0, 1e5, fullVolumeDistance, hearingDistance);
    COLOSSAL_RANGE(d, 0, 60, duckRecovery);
    d.readOnly("duck", &ImpactSounds::duck);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
