#pragma once
// Audio without a sound device (headless runs, tests): keeps each voice's play state by the clip
// lengths and the real time passed to update(), and reports what would be heard as events.
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoicePool.h"

namespace colossal {

class SilentAudioBackend final : public AudioBackend {
public:
    void setBank(const SoundBank* bank) override;
    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice, const std::string& clip, bool loop, float volume,
              const std::string& who) override;
    void stop(VoiceId voice, const std::string& who) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) override;
    void playOneShot(const std::string& clip, float volume, const std::string& who) override;
    void pauseAll() override;
    void resumeAll() override;
    bool paused() const override { return paused_; }
    void update(float realDelta) override;

    // What a listener would hear now, for tests and the console.
    bool audible(VoiceId voice) const;
    float volume(VoiceId voice) const;
    float position(VoiceId voice) const;  // seconds into the clip
    int voicesPlaying() const;
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }

private:
    struct Voice {
        bool alive = false;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        float position = 0;
        float length = 0;
        std::string clip;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    float clipLength(const std::string& clip) const;  // negative if unknown

    const SoundBank* bank_ = nullptr;
    VoicePool<Voice> voices_;
    std::vector<float> oneShots_;  // seconds left
    bool paused_ = false;
};

}  // namespace colossal
