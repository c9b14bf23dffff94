/*
 * Keeps the time of sounds without playing them. play looks up the clip's length in the bank and
 * sets a position that update moves forward by real time until the clip ends or wraps. One-shots
 * are just a list of seconds left. A pause is a flag that makes update return early, so positions
 * hold still and a voice started meanwhile waits at 0 until output resumes.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundBank.h"

namespace colossal {

void SilentAudioBackend::setBank(const SoundBank* bank) {
    bank_ = bank;
    // Voices copy the clip's length at play, so those started from the old bank are stopped rather
    // than left running on its lengths.
    for (Voice& v : voices_) v.playing = false;
    oneShots_.clear();
}

VoiceId SilentAudioBackend::createVoice() { return voices_.create(); }

void SilentAudioBackend::destroyVoice(VoiceId voice) { voices_.destroy(voice); }

void SilentAudioBackend::play(VoiceId voice, const std::string& clip, bool loop, float volume,
                              const std::string& who) {
    Voice* v = find(voice);
    if (!v || clip.empty()) return;
    float length = clipLength(clip);
    // A negative length means an unknown clip; a clip of length 0 is known and ends at the next
    // update that is not paused.
    if (length < 0) {
        warnUnknownClip(clip, who);
        return;
    }
    // A player plays one sound at a time: playing again restarts it from the beginning.
    v->playing = true;
    v->loop = loop;
    v->volume = clampVolume(volume);
    v->position = 0;
    v->length = length;
    v->clip = clip;
    emitClip("audio.play", who, clip);
}

void SilentAudioBackend::stop(VoiceId voice, const std::string& who) {
    Voice* v = find(voice);
    if (!v) return;
    v->playing = false;
    v->position = 0;
    emitClip("audio.stop", who, v->clip);
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = clampVolume(volume);
}

bool SilentAudioBackend::isPlaying(VoiceId voice) {
    const Voice* v = find(voice);
    return v && v->playing;
}

void SilentAudioBackend::playOneShot(const std::string& clip, float /*volume*/, const std::string& who) {
    if (clip.empty()) return;
    float length = clipLength(clip);
    if (length < 0) {
        warnUnknownClip(clip, who);
        return;
    }
    if (!paused_) oneShots_.push_back(length);
    emitClip("audio.one-shot", who, clip);
}

void SilentAudioBackend::pauseAll() {
    paused_ = true;
    emit({{"event", "audio.pause-all"}});
}

void SilentAudioBackend::resumeAll() {
    paused_ = false;
    emit({{"event", "audio.resume-all"}});
}

void SilentAudioBackend::update(float realDelta) {
    // Written as a negated test so that a NaN delta is dropped too; added to a position it would
    // stay there.
    if (paused_ || !(realDelta > 0.0f)) return;
    for (Voice& v : voices_) {
        if (!v.playing) continue;
        v.position += realDelta;
        if (v.position < v.length) continue;
        // The remainder is kept so that a loop stays in time: at 1.9 of 2 seconds, a delta of 0.5
        // gives 2.4 and wraps to 0.4. A looping clip of length 0 ends instead, since fmod by 0 is
        // NaN.
        if (v.loop && v.length > 0) {
            v.position = std::fmod(v.position, v.length);
        } else {
            v.playing = false;
            v.position = 0;
        }
    }
    for (float& left : oneShots_) left -= realDelta;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [](float left) { return left <= 0; }),
                    oneShots_.end());
}

bool SilentAudioBackend::audible(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing && !paused_ && v->volume > 0;
}

float SilentAudioBackend::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

float SilentAudioBackend::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->position : 0.0f;
}

int SilentAudioBackend::voicesPlaying() const {
    // Paused and muted voices count as well, unlike in audible.
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) { return voices_.find(voice); }

const SilentAudioBackend::Voice* SilentAudioBackend::find(VoiceId voice) const { return voices_.find(voice); }

float SilentAudioBackend::clipLength(const std::string& clip) const {
    const Clip* c = bank_ ? bank_->find(clip) : nullptr;
    return c ? c->seconds() : -1.0f;
}

}  // namespace colossal
