#pragma once
// Sound output as the audio players see it: voices (one per player, a new play restarts it),
// overlapping one-shots and one global pause. Backends: SDL2_mixer, or a silent one that only keeps
// time. While paused nothing is heard; a voice started while paused waits silently and starts from
// its beginning when output resumes, while one-shots asked for during the pause are dropped (they
// would be stale by then). Volumes are clamped to 0..1. Playing a clip the bank does not have warns
// and changes nothing; an empty clip name is a player without a clip and does nothing.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>

namespace colossal {

class SoundBank;

using VoiceId = int;  // a player (AudioSource) owns one voice

class AudioBackend {
public:
    using EventSink = std::function<void(const nlohmann::json&)>;

    virtual ~AudioBackend() = default;

    // The bank must outlive its use here; nullptr silences everything.
    virtual void setBank(const SoundBank* bank) = 0;

    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    // `who` is the path of the object that plays, for events.
    virtual void play(VoiceId voice, const std::string& clip, bool loop, float volume,
                      const std::string& who) = 0;
    virtual void stop(VoiceId voice, const std::string& who) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // True from play() until stop() or the end of a non-looping clip (paused time does not count).
    virtual bool isPlaying(VoiceId voice) = 0;
    virtual void playOneShot(const std::string& clip, float volume, const std::string& who) = 0;

    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool paused() const = 0;

    virtual void update(float realDelta) = 0;  // once a frame

    // Receives {"event":"audio.play","path":who,"clip":name} and likewise "audio.stop",
    // "audio.one-shot", plus {"event":"audio.pause-all"}, {"event":"audio.resume-all"} and
    // {"event":"warning","message":...} for clips that the bank does not have.
    EventSink onEvent;

protected:
    static float clampVolume(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN -> 0
    void emit(const nlohmann::json& e) const {
        if (onEvent) onEvent(e);
    }
    void emitClip(const char* event, const std::string& who, const std::string& clip) const {
        emit({{"event", event}, {"path", who}, {"clip", clip}});
    }
    // Once a clip name: a footstep or a loop asking again and again is not told again.
    void warnUnknownClip(const std::string& clip, const std::string& who) const {
        if (!warnedClips_.insert(clip).second) return;
        emit({{"event", "warning"},
              {"message", "sound clip '" + clip + "' is not in the sound bank (played by " +
                              (who.empty() ? std::string("?") : who) + ")"}});
    }

private:
    mutable std::unordered_set<std::string> warnedClips_;
};

}  // namespace colossal
