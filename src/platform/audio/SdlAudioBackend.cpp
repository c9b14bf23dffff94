/*
 * Plays clips through SDL_mixer, with a fixed group of channels for one-shots and one further
 * channel for each voice. makeSdlAudioBackend opens the device and learns its real rate and
 * channel count; setBank then converts the bank's clips to them once, so that play only has to
 * look up a chunk and start a channel. A voice asked to play during a pause is marked pending and
 * started by resumeAll. The post-mix callback runs on the audio thread and passes its result on
 * through an atomic peak.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/VoicePool.h"

namespace colossal {

namespace {

constexpr int kOneShotChannels = 8;
constexpr int kOneShotGroup = 1;

bool gDeviceOpen = false;  // SDL_mixer has one output per process

class SdlMixerBackend final : public SdlAudioBackend {
public:
    SdlMixerBackend(bool ownsSubsystem, int rate, int channels)
        : ownsSubsystem_(ownsSubsystem), rate_(rate), outChannels_(channels) {
        Mix_SetPostMix(&SdlMixerBackend::meter, this);
    }

    ~SdlMixerBackend() override {
        // The order matters: the callback goes first so that the audio thread stops using this
        // object, then the channels are halted before the samples they read are freed, and the
        // mixer closes after its chunks are gone.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        freeChunks();
        Mix_CloseAudio();
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
    }

    void setBank(const SoundBank* bank) override {
        Mix_HaltChannel(-1);
        // A waiting voice would otherwise start on resume with a clip of the same name from the
        // new bank.
        for (Voice& v : voices_) v.pending = false;
        freeChunks();
        bank_ = bank;
        if (!bank_) return;
        for (const std::string& name : bank_->names()) convert(*bank_->find(name));
    }

    VoiceId createVoice() override {
        int channel;
        if (!freeChannels_.empty()) {
            channel = freeChannels_.back();
            freeChannels_.pop_back();
        } else {
            // The first voice gets channel 8, right after the one-shot channels 0 to 7, and the
            // mixer is grown to 9. Channels given back are reused before it grows again.
            channel = mixerChannels_++;
            Mix_AllocateChannels(mixerChannels_);
        }
        VoiceId id = voices_.create();
        voices_.find(id)->channel = channel;
        return id;
    }

    void destroyVoice(VoiceId voice) override {
        Voice* v = find(voice);
        if (!v) return;
        Mix_HaltChannel(v->channel);
        freeChannels_.push_back(v->channel);
        voices_.destroy(voice);
    }

    void play(VoiceId voice, const std::string& clip, bool loop, float volume,
              const std::string& who) override {
        Voice* v = find(voice);
        if (!v || clip.empty()) return;
        if (!chunk(clip)) {
            warnUnknownClip(clip, who);
            return;
        }
        v->clip = clip;
        v->loop = loop;
        v->volume = clampVolume(volume);
        if (paused_) {
            // Starting a channel would unpause it; the voice waits and starts when output resumes.
            Mix_HaltChannel(v->channel);
            v->pending = true;
        } else {
            start(*v);
        }
        emitClip("audio.play", who, clip);
    }

    void stop(VoiceId voice, const std::string& who) override {
        Voice* v = find(voice);
        if (!v) return;
        // Without this a voice stopped during a pause would still start on resume.
        v->pending = false;
        Mix_HaltChannel(v->channel);
        emitClip("audio.stop", who, v->clip);
    }

    void setVolume(VoiceId voice, float volume) override {
        Voice* v = find(voice);
        if (!v) return;
        v->volume = clampVolume(volume);
        Mix_Volume(v->channel, mixerVolume(v->volume));
    }

    bool isPlaying(VoiceId voice) override {
        Voice* v = find(voice);
        // Mix_Playing counts a paused channel as playing, so a voice paused midway reads true here
        // too.
        return v && (v->pending || Mix_Playing(v->channel) != 0);
    }

    void playOneShot(const std::string& clip, float volume, const std::string& who) override {
        if (clip.empty()) return;
        Mix_Chunk* c = chunk(clip);
        if (!c) {
            warnUnknownClip(clip, who);
            return;
        }
        if (!paused_) {
            // When the eight channels are all busy, a ninth one-shot cuts off the one that has
            // played longest.
            int channel = Mix_GroupAvailable(kOneShotGroup);
            if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
            if (channel >= 0) {
                Mix_Volume(channel, mixerVolume(clampVolume(volume)));
                Mix_PlayChannel(channel, c, 0);
            }
        }
        emitClip("audio.one-shot", who, clip);
    }

    void pauseAll() override {
        paused_ = true;
        // SDL_mixer marks a paused channel with the tick count, and a mark of 0 reads as "not paused":
        // a pause in SDL's first millisecond would silently not happen.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
        Mix_Pause(-1);
        emit({{"event", "audio.pause-all"}});
    }

    void resumeAll() override {
        paused_ = false;
        // Sounds paused midway go on from where they were; voices marked pending then start from
        // the beginning.
        Mix_Resume(-1);
        for (Voice& v : voices_) {
            if (!v.alive || !v.pending) continue;
            v.pending = false;
            start(v);
        }
        emit({{"event", "audio.resume-all"}});
    }

    bool paused() const override { return paused_; }

    void update(float) override {}  // SDL_mixer mixes on its own thread

    // Reading resets the meter. Dividing by 32768 makes the loudest possible sample, -32768,
    // exactly 1.
    float takeOutputPeak() override { return static_cast<float>(peak_.exchange(0)) / 32768.0f; }

private:
    struct Voice {
        bool alive = false;
        bool pending = false;  // asked to play while output was paused
        bool loop = false;
        int channel = -1;
        float volume = 1;
        std::string clip;
    };

    struct Sample {
        std::vector<Sint16> pcm;  // in the device's rate and channels; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    // Rounds to the mixer's steps of 0 to 128: 0.5 gives 64, while 0.003 gives 0 and is silent.
    static int mixerVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

    Voice* find(VoiceId voice) { return voices_.find(voice); }

    Mix_Chunk* chunk(const std::string& clip) {
        auto it = samples_.find(clip);
        return it == samples_.end() ? nullptr : it->second.chunk;
    }

    void start(Voice& v) {
        Mix_Chunk* c = chunk(v.clip);
        if (!c) return;
        Mix_Volume(v.channel, mixerVolume(v.volume));
        Mix_PlayChannel(v.channel, c, v.loop ? -1 : 0);
    }

    // Once per clip when the bank is set: mono at the bank's rate to the device's rate and channels,
    // with cubic interpolation (SDL's own converter takes several times longer for the whole bank).
    void convert(const Clip& clip) {
        if (clip.samples.empty() || clip.sampleRate <= 0) return;
        const std::vector<std::int16_t>& in = clip.samples;
        const long last = static_cast<long>(in.size()) - 1;
        // Input samples per output frame: a 22050 Hz clip on a 44100 Hz device has a step of 0.5,
        // so 100 samples become 200 frames.
        const double step = static_cast<double>(clip.sampleRate) / rate_;
        const size_t frames = static_cast<size_t>(in.size() / step);
        Sample& s = samples_[clip.name];
        s.pcm.resize(frames * outChannels_);
        Sint16* out = s.pcm.data();
        for (size_t j = 0; j < frames; ++j) {
            const double pos = j * step;
            const long i = static_cast<long>(pos);
            const float t = static_cast<float>(pos - i);
            float y0, y1, y2, y3;
            // Away from the ends the four neighbours are read directly. Near them the indices are
            // clamped: with 100 samples, position 99.5 needs samples 98 to 101 and uses sample 99
            // in place of 100 and 101.
            if (i >= 1 && i + 2 <= last) {
                y0 = in[i - 1], y1 = in[i], y2 = in[i + 1], y3 = in[i + 2];
            } else {
                auto at = [&](long k) { return static_cast<float>(in[std::clamp(k, 0l, last)]); };
                y0 = at(i - 1), y1 = at(i), y2 = at(i + 1), y3 = at(i + 2);
            }
            // A cubic that passes through y1 at t = 0 and y2 at t = 1, with y0 and y3 shaping the
            // slopes. Halfway along 0, 0, 100, 100 it gives 50.
            float v =
                y1 +
                0.5f * t * (y2 - y0 + t * (2 * y0 - 5 * y1 + 4 * y2 - y3 + t * (3 * (y1 - y2) + y3 - y0)));
            // The curve can overshoot its points: 0, 30000, 30000, 0 gives 33750 halfway, which
            // does not fit in 16 bits.
            v = std::clamp(v, -32768.0f, 32767.0f);
            // Rounds to the nearest value on both sides of zero, as the cast cuts towards zero:
            // -2.6 becomes -3.1 and then -3.
            const auto sample = static_cast<Sint16>(v + (v >= 0 ? 0.5f : -0.5f));
            for (int c = 0; c < outChannels_; ++c) *out++ = sample;
        }
        s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.pcm.data()),
                                    static_cast<Uint32>(s.pcm.size() * sizeof(Sint16)));
        // With the entry gone, chunk() finds nothing and the clip is treated like one the bank
        // lacks.
        if (!s.chunk) samples_.erase(clip.name);
    }

    void freeChunks() {
        // Mix_QuickLoad_RAW does not copy the samples, so this frees the chunk alone and the
        // buffers go with the clear.
        for (auto& [name, s] : samples_) Mix_FreeChunk(s.chunk);
        samples_.clear();
    }

    // Runs on the audio thread after mixing.
    static void meter(void* self, Uint8* stream, int len) {
        auto* backend = static_cast<SdlMixerBackend*>(self);
        const Sint16* s = reinterpret_cast<const Sint16*>(stream);
        int loudest = 0;
        for (int i = 0; i < len / 2; ++i) loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
        int seen = backend->peak_.load();
        // Raises the peak to the loudest sample unless it is already as high. A failed exchange
        // reloads seen, so a reset by takeOutputPeak between the load and the store is noticed and
        // tried again.
        while (loudest > seen && !backend->peak_.compare_exchange_weak(seen, loudest)) {
        }
    }

    bool ownsSubsystem_;
    int rate_;
    int outChannels_;
    const SoundBank* bank_ = nullptr;
    std::unordered_map<std::string, Sample> samples_;
    VoicePool<Voice> voices_;
    std::vector<int> freeChannels_;
    int mixerChannels_ = kOneShotChannels;  // channels below this are allocated; one-shots own the first ones
    bool paused_ = false;
    std::atomic<int> peak_{0};
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend(std::string* whyNot) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioBackend> {
        if (whyNot) *whyNot = why;
        return nullptr;
    };
    if (gDeviceOpen) return fail("the SDL audio device is already open");
    bool ownsSubsystem = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
        ownsSubsystem = true;
    }
    // The device may settle on another rate or channel count, so both are read back below, but not
    // on another sample format, as convert and meter work on 16-bit samples.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        std::string why = std::string("SDL_mixer: ") + Mix_GetError();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        Mix_CloseAudio();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("SDL_mixer: the device is not 16-bit");
    }
    Mix_AllocateChannels(kOneShotChannels);
    Mix_GroupChannels(0, kOneShotChannels - 1, kOneShotGroup);
    gDeviceOpen = true;
    return std::make_unique<SdlMixerBackend>(ownsSubsystem, rate, channels);
}

}  // namespace colossal
