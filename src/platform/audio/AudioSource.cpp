/*
 * Plays one clip through a voice held on the engine's current backend. Calls that need the backend
 * go through ensureVoice, which compares the remembered backend with the one the engine has now
 * and takes a new voice when they differ, so voice_ has meaning only together with backend_. Play
 * requests are refused while the player is inactive, whereas stop and volume changes are not.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Engine.h"

namespace colossal {

AudioBackend* AudioSource::ensureVoice() {
    // Scene files set fields on players that have not woken (and may never: the data checker).
    if (!awoken()) return nullptr;
    Engine* e = Engine::current();
    AudioBackend* now = e ? e->audio : nullptr;
    if (now != backend_) {
        // The old backend may be gone already; its voice is simply forgotten.
        backend_ = now;
        voice_ = now ? now->createVoice() : -1;
    }
    return backend_;
}

bool AudioSource::usable(const char* what) {
    if (isActiveAndEnabled()) return true;
    Log::warnOnce("audio-inactive:" + path(),
                  std::string("AudioSource on ") + path() + " is not active; " + what + " ignored");
    return false;
}

void AudioSource::awake() { ensureVoice(); }

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
    // Asking first keeps a player that is already quiet from emitting a stop event.
    if (isPlaying()) stop();
}

void AudioSource::onDestroy() {
    Engine* e = Engine::current();
    // The remembered pointer is compared, not followed, until it proves to be the engine's current
    // backend.
    if (backend_ && e && e->audio == backend_ && voice_ >= 0) backend_->destroyVoice(voice_);
    backend_ = nullptr;
    voice_ = -1;
}

void AudioSource::play() {
    if (!usable("play")) return;
    if (AudioBackend* a = ensureVoice()) a->play(voice_, clip, loop, volume_, path());
}

void AudioSource::stop() {
    if (AudioBackend* a = ensureVoice()) a->stop(voice_, path());
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
    if (!usable("one-shot")) return;
    // At volume 0.5 a scale of 0.5 asks for 0.25.
    if (AudioBackend* a = ensureVoice()) a->playOneShot(oneShotClip, volume_ * volumeScale, path());
}

void AudioSource::setVolume(float v) {
    volume_ = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;  // NaN reads as silence
    if (AudioBackend* a = ensureVoice()) a->setVolume(voice_, volume_);
}

bool AudioSource::isPlaying() const {
    Engine* e = Engine::current();
    return backend_ && e && e->audio == backend_ && voice_ >= 0 && backend_->isPlaying(voice_);
}

}  // namespace colossal
