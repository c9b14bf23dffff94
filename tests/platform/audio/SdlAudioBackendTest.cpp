/*
 * Plays short constant-level clips through the SDL backend and judges the result by the output
 * peak it reports and the events it emits. For each test the fixture opens a backend, gives it a
 * two-clip bank and records event names in order. The level helpers discard one peak reading
 * before they measure, so that earlier sound does not count, and scale the result so that 1.0
 * means one copy of a clip. Mixing runs in real time on another thread, so tests sleep or poll
 * against a deadline instead of stepping a clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundBank.h"

namespace colossal {
namespace {

using namespace std::chrono_literals;

// Two copies add up to 16000, still under the 16-bit limit of 32767, so a doubled level can be
// measured without clipping.
constexpr std::int16_t kLevel = 8000;  // a flat clip: overlapping copies add up exactly

// Runs against SDL's dummy driver, which mixes in real time without a sound card; the output meter
// shows what would be heard.
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the backend is opened; the final 1 replaces any driver already set in
        // the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        owned_ = makeSdlAudioBackend(&why);
        // The skip macro returns from here, so the lines below can rely on a live backend.
        if (!owned_) GTEST_SKIP() << "no SDL audio: " << why;
        audio_ = static_cast<SdlAudioBackend*>(owned_.get());
        audio_->setBank(&bank_);
        audio_->onEvent = [this](const nlohmann::json& e) { events_.push_back(e["event"]); };
    }

    // The loudest output over the next `span`, as a fraction of the flat clip's level.
    float levelOver(std::chrono::milliseconds span) {
        audio_->takeOutputPeak();
        std::this_thread::sleep_for(span);
        // The meter reads a fraction of full scale: one copy gives 8000 / 32768, about 0.244,
        // which this turns into 1.0.
        return audio_->takeOutputPeak() * 32768.0f / kLevel;
    }

    // The loudest output once the mixer has produced some, over `span` from then; a busy machine may
    // be slow to run the mixer thread, so the wait for the first output is long.
    float heard(std::chrono::milliseconds span = 60ms) {
        audio_->takeOutputPeak();
        float peak = 0;
        // The condition keeps its reading in peak, because taking it again later would cover only
        // the time since.
        waitFor([&] { return (peak = audio_->takeOutputPeak()) > 0; }, 3000ms);
        std::this_thread::sleep_for(span);
        return std::max(peak, audio_->takeOutputPeak()) * 32768.0f / kLevel;
    }

    // Tests the condition before the deadline, so one that already holds succeeds at once;
    // otherwise it polls every 5 ms.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    // At the device's rate, so that no resampling rings at the clips' edges.
    SoundBank bank_{{Clip{"flat", 44100, std::vector<std::int16_t>(44100 / 2, kLevel)},
                     Clip{"blip", 44100, std::vector<std::int16_t>(44100 / 20, kLevel)}}};
    // Declared after bank_, so it is destroyed first and the bank outlives the backend that was
    // given its address.
    std::unique_ptr<AudioBackend> owned_;
    SdlAudioBackend* audio_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(SdlAudio, AVoiceIsHeardAndEndsWithItsClip) {
    VoiceId v = audio_->createVoice();
    audio_->play(v, "blip", false, 1, "/A");
    EXPECT_TRUE(audio_->isPlaying(v));
    // The blip is 2205 samples, 50 ms; the limit is generous for slow machines.
    EXPECT_TRUE(waitFor([&] { return !audio_->isPlaying(v); }, 2000ms));
    EXPECT_NEAR(audio_->takeOutputPeak() * 32768.0f / kLevel, 1.0f, 0.05f);
    EXPECT_LT(levelOver(60ms), 0.01f);
    // Reaching the end of the clip adds no audio.stop event; only an explicit stop does.
    EXPECT_EQ(events_, (std::vector<std::string>{"audio.play"}));
}

TEST_F(SdlAudio, PlayersRestartWhileOneShotsAddUp) {
    VoiceId v = audio_->createVoice();
    audio_->play(v, "flat", false, 1, "/A");
    audio_->play(v, "flat", false, 1, "/A");
    // Had the second play added a voice instead of restarting the first, this would read 2.0.
    EXPECT_NEAR(heard(100ms), 1.0f, 0.05f) << "one copy of the sound";
    audio_->stop(v, "/A");
    EXPECT_FALSE(audio_->isPlaying(v));
    EXPECT_LT(levelOver(60ms), 0.01f);

    audio_->playOneShot("flat", 1, "/B");
    audio_->playOneShot("flat", 1, "/B");
    EXPECT_NEAR(heard(100ms), 2.0f, 0.1f) << "two copies at once";
    EXPECT_EQ(events_, (std::vector<std::string>{"audio.play", "audio.play", "audio.stop", "audio.one-shot",
                                                 "audio.one-shot"}));
}

TEST_F(SdlAudio, VolumeIsClampedAndFollowed) {
    VoiceId v = audio_->createVoice();
    audio_->play(v, "flat", true, 5.0f, "/A");
    EXPECT_NEAR(heard(), 1.0f, 0.05f);
    audio_->setVolume(v, 0.5f);
    // Lets output mixed at the old volume pass first, since heard() keeps the loudest value and
    // one leftover block would read 1.0.
    std::this_thread::sleep_for(60ms);
    EXPECT_NEAR(heard(), 0.5f, 0.05f);
    audio_->setVolume(v, -2.0f);
    std::this_thread::sleep_for(60ms);
    EXPECT_LT(levelOver(80ms), 0.01f);
    EXPECT_TRUE(audio_->isPlaying(v));
}

TEST_F(SdlAudio, LoopsOutliveTheirClip) {
    VoiceId v = audio_->createVoice();
    audio_->play(v, "blip", true, 1, "/Music");
    std::this_thread::sleep_for(200ms);  // four times the clip
    EXPECT_TRUE(audio_->isPlaying(v));
    EXPECT_NEAR(heard(), 1.0f, 0.05f);
}

TEST_F(SdlAudio, PauseSilencesEvenVoicesStartedDuringIt) {
    VoiceId before = audio_->createVoice();
    VoiceId during = audio_->createVoice();
    audio_->play(before, "flat", true, 1, "/A");
    audio_->pauseAll();
    std::this_thread::sleep_for(60ms);
    audio_->play(during, "blip", false, 1, "/B");
    // Dropped rather than delayed: if it were kept, the level after resuming would be 3.0, not
    // 2.0.
    audio_->playOneShot("flat", 1, "/C");
    EXPECT_LT(levelOver(150ms), 0.01f);
    EXPECT_TRUE(audio_->paused());
    EXPECT_TRUE(audio_->isPlaying(during)) << "waiting to be heard, though longer than its clip has passed";

    audio_->resumeAll();
    // The two voices overlap only for the blip's 50 ms, hence the short span.
    EXPECT_NEAR(heard(20ms), 2.0f, 0.1f) << "the waiting voice starts with the resumed one";
    EXPECT_TRUE(waitFor([&] { return !audio_->isPlaying(during); }, 2000ms));
    EXPECT_TRUE(audio_->isPlaying(before));
    EXPECT_EQ(events_, (std::vector<std::string>{"audio.play", "audio.pause-all", "audio.play",
                                                 "audio.one-shot", "audio.resume-all"}));
}

// Three requests name two unknown clips, so two warnings are due, even though the repeat comes
// through a different call.
TEST_F(SdlAudio, UnknownClipsWarnOnceEach) {
    VoiceId v = audio_->createVoice();
    audio_->play(v, "nope", false, 1, "/A");
    audio_->playOneShot("nope", 1, "/A");
    audio_->playOneShot("nada", 1, "/A");
    EXPECT_FALSE(audio_->isPlaying(v));
    EXPECT_EQ(events_, (std::vector<std::string>{"warning", "warning"}));
}

TEST_F(SdlAudio, SecondDeviceOrMissingDriverFallsBackWithAReason) {
    std::string why;
    EXPECT_EQ(makeSdlAudioBackend(&why), nullptr);
    EXPECT_FALSE(why.empty());

    // The first backend has to be closed before another can open; audio_ dangles from here on, so
    // only the factory is used below.
    owned_.reset();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    why.clear();
    EXPECT_EQ(makeSdlAudioBackend(&why), nullptr);
    EXPECT_NE(why.find("SDL"), std::string::npos) << why;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(makeSdlAudioBackend(nullptr), nullptr) << "opens again once the first one is gone";
}

}  // namespace
}  // namespace colossal
