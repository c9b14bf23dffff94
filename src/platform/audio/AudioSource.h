#pragma once
// A sound player on an object: one clip, one voice on the audio backend (playing again restarts the
// sound rather than mixing a second copy), plus fire-and-forget one-shots that do overlap.
//
// Like the classic engines, `playOnAwake` starts the clip every time the player becomes active (its
// object shown or the component enabled), and a player that becomes inactive stops. A player added
// by code with addComponent wakes before its clip is set, so code sets the fields and calls play().
// Without an audio backend (engine.audio null, as in most tests) every call is a quiet no-op and
// nothing reads as playing.
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace colossal {

class AudioSource : public Component {
public:
    std::string clip;  // a sound-bank name; empty: a player without a clip
    bool loop = false;
    bool playOnAwake = true;

    void play();  // from the start, also when already playing
    void stop();
    void playOneShot(const std::string& clip, float volumeScale = 1);
    void setVolume(float volume);  // clamped to 0..1
    float volume() const { return volume_; }
    bool isPlaying() const;
    VoiceId voiceId() const { return voice_; }  // -1 until it has one

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(Describe<AudioSource>& d) {
        COLOSSAL_FIELDS(d, clip, loop, playOnAwake);
        COLOSSAL_SOUND_CLIPS(d, clip);
        d.property("volume", &AudioSource::volume, &AudioSource::setVolume)
            .readOnly("isPlaying", &AudioSource::isPlaying)
            .op("Play", &AudioSource::play)
            .op("Stop", &AudioSource::stop)
            .op("PlayOneShot", &AudioSource::playOneShotClip);
    }

private:
    void playOneShotClip(std::string clip) { playOneShot(clip, 1); }
    // The backend to talk to, with this player's voice on it; null without one. A backend installed
    // after the player woke gets a voice on first use.
    AudioBackend* ensureVoice();
    bool usable(const char* what);

    float volume_ = 1;
    AudioBackend* backend_ = nullptr;  // the backend voice_ belongs to
    VoiceId voice_ = -1;
};

}  // namespace colossal
