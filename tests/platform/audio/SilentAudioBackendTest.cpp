/*
 * Checks the bookkeeping of the backend that makes no sound: which voices run, where they are in
 * their clips, how loud they are set and which events they report. Clip time moves only through
 * update(), so the tests step an exact clock and never sleep. The clips hold zeros, as only their
 * lengths matter here. Whole events are logged as JSON, which lets a test compare the path and
 * clip as well as the order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"

namespace colossal {
namespace {

using nlohmann::json;

// Two clips of known length (at a tiny sample rate) and a log of the events.
class SilentAudio : public ::testing::Test {
protected:
    // At 1000 samples a second, 500 samples make "short" last 0.5 s and 2000 make "long" last 2 s;
    // the times in the tests follow from these.
    SilentAudio()
        : bank_({Clip{"short", 1000, std::vector<std::int16_t>(500, 0)},
                 Clip{"long", 1000, std::vector<std::int16_t>(2000, 0)}}) {
        audio_.setBank(&bank_);
        audio_.onEvent = [this](const json& e) { events_.push_back(e); };
    }

    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const json& e : events_) out.push_back(e["event"]);
        return out;
    }

    // Declared before audio_, which is given its address, so that it is destroyed after it.
    SoundBank bank_;
    SilentAudioBackend audio_;
    std::vector<json> events_;
};

TEST_F(SilentAudio, PlayingAgainRestartsTheOneSound) {
    VoiceId v = audio_.createVoice();
    audio_.play(v, "short", false, 1, "/Props/Car");
    audio_.update(0.3f);
    audio_.play(v, "short", false, 1, "/Props/Car");
    EXPECT_EQ(audio_.voicesPlaying(), 1);
    EXPECT_FLOAT_EQ(audio_.position(v), 0.0f);
    audio_.update(0.4f);  // 0.7 s after the first start: only the restart keeps it going
    EXPECT_TRUE(audio_.isPlaying(v));
    // Brings the time since the restart to 0.51 s, just past the 0.5 s clip.
    audio_.update(0.11f);
    EXPECT_FALSE(audio_.isPlaying(v));
    json play = {{"event", "audio.play"}, {"path", "/Props/Car"}, {"clip", "short"}};
    // The list is complete: neither the restart nor the natural end reports an audio.stop.
    EXPECT_EQ(events_, (std::vector<json>{play, play}));
}

// The one-off cases bracket the 0.5 s end by 10 ms on each side; the last case wraps a loop many
// times.
TEST_F(SilentAudio, OnlyLoopingVoicesOutliveTheirClip) {
    struct Case {
        bool loop;
        float after;
        bool playing;
    };
    for (Case c : {Case{false, 0.49f, true}, Case{false, 0.51f, false}, Case{true, 0.51f, true},
                   Case{true, 10.2f, true}}) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " after " << c.after);
        VoiceId v = audio_.createVoice();
        audio_.play(v, "short", c.loop, 1, "/Music");
        // Advances in 10 ms steps, as a game loop would, with the last one shortened to land on
        // c.after. The 1e-4 slack keeps float drift from adding a further tiny step.
        for (float t = 0; t < c.after - 1e-4f; t += 0.01f) audio_.update(std::min(0.01f, c.after - t));
        EXPECT_EQ(audio_.isPlaying(v), c.playing);
        if (c.loop) {
            // After 10.2 s a 0.5 s loop should stand at 0.2 s; the tolerance covers the rounding
            // of about a thousand small additions.
            EXPECT_NEAR(audio_.position(v), std::fmod(c.after, 0.5f), 1e-3f);
        }
        // Frees the voice so that a loop from one case does not run on into the next.
        audio_.destroyVoice(v);
    }
}

TEST_F(SilentAudio, OneShotsOverlapEachOtherAndThePlayers) {
    VoiceId v = audio_.createVoice();
    audio_.play(v, "long", false, 1, "/Menu");
    audio_.playOneShot("short", 1, "/Menu");
    audio_.update(0.2f);
    audio_.playOneShot("short", 1, "/Menu");
    audio_.playOneShot("long", 1, "/Menu/Play");
    EXPECT_EQ(audio_.oneShotsPlaying(), 3);
    EXPECT_TRUE(audio_.isPlaying(v));
    audio_.update(0.35f);  // the first short one has ended
    EXPECT_EQ(audio_.oneShotsPlaying(), 2);
    // Now at 0.75 s: the second short one, started at 0.2 s, ended at 0.7 s, while the long one
    // runs until 2.2 s.
    audio_.update(0.2f);
    EXPECT_EQ(audio_.oneShotsPlaying(), 1);
    audio_.update(2.0f);
    EXPECT_EQ(audio_.oneShotsPlaying(), 0);
    EXPECT_EQ(eventNames(),
              (std::vector<std::string>{"audio.play", "audio.one-shot", "audio.one-shot", "audio.one-shot"}));
    EXPECT_EQ(events_.back(), (json{{"event", "audio.one-shot"}, {"path", "/Menu/Play"}, {"clip", "long"}}));
}

// While paused nothing is heard and no clip time passes; a voice started during the pause begins
// from its start at resume, one that was already playing goes on where it was.
TEST_F(SilentAudio, PauseSilencesEvenVoicesStartedDuringIt) {
    VoiceId before = audio_.createVoice();
    VoiceId during = audio_.createVoice();
    audio_.play(before, "long", false, 1, "/A");
    audio_.update(0.25f);
    audio_.pauseAll();
    EXPECT_TRUE(audio_.paused());
    audio_.play(during, "short", false, 1, "/B");
    audio_.playOneShot("short", 1, "/C");
    // Ten times the length of "short", so any clip time passing during the pause would end it.
    audio_.update(5.0f);
    EXPECT_TRUE(audio_.isPlaying(before));
    EXPECT_TRUE(audio_.isPlaying(during));
    EXPECT_FALSE(audio_.audible(before));
    EXPECT_FALSE(audio_.audible(during));
    EXPECT_EQ(audio_.oneShotsPlaying(), 0) << "a one-shot asked for while paused is dropped";

    audio_.resumeAll();
    EXPECT_FALSE(audio_.paused());
    EXPECT_TRUE(audio_.audible(during));
    EXPECT_FLOAT_EQ(audio_.position(during), 0.0f);
    EXPECT_FLOAT_EQ(audio_.position(before), 0.25f);
    // Takes "during" past its 0.5 s end, while "before" reaches only 0.76 s of its 2 s.
    audio_.update(0.51f);
    EXPECT_FALSE(audio_.isPlaying(during));
    EXPECT_TRUE(audio_.isPlaying(before));
    // The dropped one-shot is still reported, so the log shows what was asked for, not only what
    // was heard.
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"audio.play", "audio.pause-all", "audio.play",
                                                      "audio.one-shot", "audio.resume-all"}));
}

TEST_F(SilentAudio, VolumesAreClampedToZeroOne) {
    struct Case {
        float given, kept;
    };
    VoiceId v = audio_.createVoice();
    // NaN needs its own case: comparisons with it are false, so a plain pair of range checks would
    // let it through. It has to become 0.
    for (Case c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.2f, 0.2f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f},
                   Case{5.0f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        SCOPED_TRACE(c.given);
        audio_.play(v, "short", false, c.given, "/A");
        EXPECT_FLOAT_EQ(audio_.volume(v), c.kept);
        // Moves the volume away from the value play() just set, so the next check can pass only if
        // setVolume() clamps too.
        audio_.setVolume(v, 0.5f);
        audio_.setVolume(v, c.given);
        EXPECT_FLOAT_EQ(audio_.volume(v), c.kept);
    }
    audio_.play(v, "short", false, 0.0f, "/A");
    EXPECT_TRUE(audio_.isPlaying(v)) << "silent but playing, as a muted player is";
    EXPECT_FALSE(audio_.audible(v));
}

TEST_F(SilentAudio, StopEndsAVoiceAndSaysWhich) {
    VoiceId v = audio_.createVoice();
    audio_.play(v, "long", true, 1, "/Music");
    audio_.stop(v, "/Music");
    EXPECT_FALSE(audio_.isPlaying(v));
    // Time passing must not bring a stopped loop back.
    audio_.update(1.0f);
    EXPECT_FALSE(audio_.isPlaying(v));
    // stop() is given only the voice and the path, so the clip name in the event comes from what
    // the voice was playing.
    EXPECT_EQ(events_.back(), (json{{"event", "audio.stop"}, {"path", "/Music"}, {"clip", "long"}}));
}

TEST_F(SilentAudio, UnknownClipsWarnAndChangeNothing) {
    VoiceId v = audio_.createVoice();
    audio_.play(v, "short", false, 1, "/A");
    audio_.play(v, "nope", false, 1, "/A");
    audio_.playOneShot("nope", 1, "/B");  // told once a clip: a footstep asking again is not told again
    audio_.playOneShot("nada", 1, "/B");
    audio_.play(v, "", false, 1, "/A");  // a player without a clip
    EXPECT_TRUE(audio_.isPlaying(v));
    EXPECT_EQ(audio_.oneShotsPlaying(), 0);
    // Stops the test here if the list differs, because events_[1] is read next.
    ASSERT_EQ(eventNames(), (std::vector<std::string>{"audio.play", "warning", "warning"}));
    std::string message = events_[1]["message"];
    EXPECT_NE(message.find("'nope'"), std::string::npos) << message;
    EXPECT_NE(message.find("/A"), std::string::npos) << message;

    // Without a bank a play request has to be harmless and start nothing.
    SilentAudioBackend noBank;
    VoiceId w = noBank.createVoice();
    noBank.play(w, "short", false, 1, "/A");
    EXPECT_FALSE(noBank.isPlaying(w));
}

TEST_F(SilentAudio, DestroyedVoicesAreInertAndTheirIdsReused) {
    VoiceId a = audio_.createVoice();
    VoiceId b = audio_.createVoice();
    EXPECT_NE(a, b);
    audio_.play(a, "long", true, 1, "/A");
    audio_.destroyVoice(a);
    EXPECT_FALSE(audio_.isPlaying(a));
    // Calls on a destroyed id are ignored and report nothing, as the event list below shows with
    // its single play.
    audio_.play(a, "long", true, 1, "/A");
    audio_.stop(a, "/A");
    audio_.setVolume(a, 1);
    EXPECT_EQ(audio_.voicesPlaying(), 0);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"audio.play"}));
    // Ids that were never handed out, below and above the valid range, are ignored in the same
    // way.
    for (VoiceId bad : {-1, 99}) {
        audio_.play(bad, "short", false, 1, "/X");
        EXPECT_FALSE(audio_.isPlaying(bad));
    }
    VoiceId c = audio_.createVoice();
    EXPECT_EQ(c, a);
    EXPECT_FALSE(audio_.isPlaying(c)) << "a reused id starts fresh";
}

}  // namespace
}  // namespace colossal
