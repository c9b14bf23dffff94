/*
 * Drives audio players through a real engine whose backend makes no sound, advancing time by hand
 * and checking voices, positions, volumes and logged events. The fixture's tests share one wiring:
 * a player acts on the backend, the backend reports events to a list, and frames move the clock.
 * Tests open a scene first, then act on the player it returns, then run frames before looking at
 * what has ended. The remaining tests build their own engine through the install functions and
 * listen on the process-wide log instead, or check sound recipes on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "ScratchDir.h"
#include "platform/app/EngineWiring.h"
#include "platform/audio/AudioSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
namespace {

using nlohmann::json;

// An engine with the silent backend, two clips of known length (0.5 s and 2 s) and a log of events.
class AudioPlayers : public ::testing::Test {
protected:
    // Length is sample count over rate: 500 samples at 1000 a second last 0.5 s, and 2000 last 2
    // s. The timings in the tests below are chosen around these two lengths.
    AudioPlayers()
        : bank_({Clip{"short", 1000, std::vector<std::int16_t>(500, 0)},
                 Clip{"long", 1000, std::vector<std::int16_t>(2000, 0)}}) {
        audio_.setBank(&bank_);
        audio_.onEvent = [this](const json& e) { events_.push_back(e); };
        engine_.audio = &audio_;
        engine_.addSystem(std::make_unique<AudioSystem>(engine_));
    }

    // Opens a scene with one object "Speaker"; `setup` runs on it before the scene opens.
    template <class F>
    AudioSource* open(F setup) {
        // The setup has to come before openScene, because opening is what starts a player that
        // plays on awake. The returned pointer is borrowed, since the scene holding the player has
        // been moved into the engine.
        auto scene = std::make_unique<Scene>("T");
        auto* src = scene->createObject("Speaker")->addComponent<AudioSource>();
        setup(*src);
        engine_.openScene(std::move(scene));
        return src;
    }
    AudioSource* openIdle(const std::string& clip) {
        return open([&](AudioSource& s) {
            s.clip = clip;
            s.playOnAwake = false;
        });
    }
    void run(float seconds) {
        // Time moves in 10 ms frames, so 0.15 s is 15 of them. Rounding matters: a float product
        // landing just under a whole number would lose a frame if it were merely cut off.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i) engine_.frame(0.01);
    }
    AudioSystem& system() { return *engine_.system<AudioSystem>(); }
    std::vector<std::string> eventNames() const {
        std::vector<std::string> out;
        for (const json& e : events_) out.push_back(e["event"]);
        return out;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the bank, the
    // backend and the event list that its players can reach still exist.
    SoundBank bank_;
    SilentAudioBackend audio_;
    std::vector<json> events_;
    Engine engine_;
};

TEST_F(AudioPlayers, PlayingAgainRestartsRatherThanOverlaps) {
    AudioSource* src = openIdle("short");
    src->play();
    run(0.3f);
    // The first start is 0.3 s into a 0.5 s clip here, so a second voice would overlap it; one
    // voice at position 0 shows that the same voice was rewound.
    src->play();
    EXPECT_EQ(audio_.voicesPlaying(), 1);
    EXPECT_FLOAT_EQ(audio_.position(src->voiceId()), 0.0f);
    run(0.4f);  // 0.7 s after the first start: still going only because it restarted
    EXPECT_TRUE(src->isPlaying());
    // Now 0.55 s after the restart, just past the clip's 0.5 s.
    run(0.15f);
    EXPECT_FALSE(src->isPlaying());
    json play = {{"event", "audio.play"}, {"path", "/Speaker"}, {"clip", "short"}};
    // Comparing the whole list also shows that neither the restart nor the natural end logs an
    // event of its own.
    EXPECT_EQ(events_, (std::vector<json>{play, play}));
}

TEST_F(AudioPlayers, OneShotsOverlapEachOtherAndThePlayersOwnSound) {
    AudioSource* src = openIdle("long");
    src->play();
    src->playOneShot("short");
    run(0.2f);
    src->playOneShot("short", 0.5f);
    EXPECT_EQ(audio_.oneShotsPlaying(), 2);
    EXPECT_TRUE(src->isPlaying());
    // At 0.6 s the first one-shot, begun at 0, is over at 0.5, while the second, begun at 0.2,
    // lasts until 0.7.
    run(0.4f);  // the first one-shot has ended, the second has not
    EXPECT_EQ(audio_.oneShotsPlaying(), 1);
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"audio.play", "audio.one-shot", "audio.one-shot"}));
}

TEST_F(AudioPlayers, PauseAllSilencesAPlayerStartedWhilePausedUntilResumed) {
    AudioSource* src = openIdle("short");
    system().pauseAll();
    src->play();
    src->playOneShot("short");
    // Twice the clip's length, so a voice whose position moved on during the pause would have
    // finished by now.
    run(1.0f);
    EXPECT_TRUE(system().paused());
    EXPECT_FALSE(audio_.audible(src->voiceId()));
    EXPECT_TRUE(src->isPlaying());  // waiting, not lost
    EXPECT_EQ(audio_.oneShotsPlaying(), 0);
    system().resumeAll();
    EXPECT_FALSE(system().paused());
    EXPECT_TRUE(audio_.audible(src->voiceId()));
    // 0.45 s is short of the clip's 0.5 s, and the 0.1 s that follows takes it past the end.
    // Together they show that playback began at the resume.
    run(0.45f);  // the whole clip is heard after the resume
    EXPECT_TRUE(src->isPlaying());
    run(0.1f);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioPlayers, PauseOutlivesTheSceneAndHoldsPlayersOfTheNext) {
    openIdle("long");
    // The paused flag belongs to the system, not to the scene, so opening another scene leaves it
    // set.
    system().pauseAll();
    AudioSource* next = open([](AudioSource& s) { s.clip = "long"; });  // plays by itself
    run(0.1f);
    EXPECT_TRUE(system().paused());
    EXPECT_TRUE(next->isPlaying());
    EXPECT_FALSE(audio_.audible(next->voiceId()));
    system().resumeAll();
    EXPECT_TRUE(audio_.audible(next->voiceId()));
}

TEST_F(AudioPlayers, PlayOnAwakeStartsOnEveryEnableAndStopsOnDisable) {
    struct Case {
        bool playOnAwake;
        bool active;
        bool playingAtOpen;
    };
    // The third case opens with the object inactive: nothing plays at first, and the later
    // activation counts as the enable that starts it.
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "playOnAwake " << c.playOnAwake << " active " << c.active);
        AudioSource* src = open([&](AudioSource& s) {
            s.clip = "long";
            s.playOnAwake = c.playOnAwake;
            s.object().setActive(c.active);
        });
        EXPECT_EQ(src->isPlaying(), c.playingAtOpen);
        src->object().setActive(true);
        EXPECT_EQ(src->isPlaying(), c.playOnAwake);
        src->object().setActive(false);
        EXPECT_FALSE(src->isPlaying());
        // Time passes while the object is off, so a voice left running would stand at 0.5 s, not
        // at 0, in the position check below.
        run(0.5f);
        src->setEnabled(true);
        src->object().setActive(true);  // from the start again
        EXPECT_EQ(src->isPlaying(), c.playOnAwake);
        if (c.playOnAwake) {
            EXPECT_FLOAT_EQ(audio_.position(src->voiceId()), 0.0f);
        }
    }
}

TEST_F(AudioPlayers, APlayerAddedAtRunTimeWaitsForPlay) {
    openIdle("");
    Object* handler = engine_.scene()->createObject("Handler");
    // The scene is already open, so the component wakes inside addComponent, and the fields
    // assigned below come too late to start it.
    auto* music = handler->addComponent<AudioSource>();
    music->clip = "long";
    music->loop = true;
    music->playOnAwake = true;
    // Set before any play call, the volume must still reach the voice, which is checked after
    // playing.
    music->setVolume(0.2f);
    run(0.1f);
    EXPECT_FALSE(music->isPlaying());  // it woke before it had a clip
    music->play();
    run(3.0f);  // longer than the clip: it loops
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(audio_.volume(music->voiceId()), 0.2f);
    EXPECT_EQ(events_.back(), (json{{"event", "audio.play"}, {"path", "/Handler"}, {"clip", "long"}}));
}

TEST_F(AudioPlayers, VolumeIsClampedInCodeAndFromData) {
    struct Case {
        float set, expect;
    };
    // NaN fails every ordered comparison, so a clamp has to deal with it on purpose; the rule here
    // is that it becomes 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioSource* src = openIdle("long");
    src->play();
    for (Case c : {Case{2, 1}, Case{0.5f, 0.5f}, Case{-1, 0}, Case{nan, 0}, Case{5, 1}}) {
        SCOPED_TRACE(c.set);
        src->setVolume(c.set);
        EXPECT_FLOAT_EQ(src->volume(), c.expect);
        EXPECT_FLOAT_EQ(audio_.volume(src->voiceId()), c.expect);
    }
    const FieldInfo* field = src->type().findField("volume");
    ASSERT_NE(field, nullptr);
    // The reflected field is another way to write the volume, and keeps the same ceiling: 3 reads
    // back as 1.
    field->set(*src, json(3), nullptr);
    EXPECT_EQ(field->get(*src), json(1.0f));
}

TEST_F(AudioPlayers, ADestroyedPlayerFreesItsVoice) {
    AudioSource* src = openIdle("long");
    src->play();
    // Read the id now, since the player is not to be touched once the frame after destroy has run.
    VoiceId freed = src->voiceId();
    Component::destroy(&src->object());
    engine_.frame(0.01);
    EXPECT_EQ(audio_.voicesPlaying(), 0);
    // The new player holds a voice as soon as it is added, without a play call, which is why its
    // id can be compared at once.
    auto* next = engine_.scene()->createObject("Next")->addComponent<AudioSource>();
    EXPECT_EQ(next->voiceId(), freed);  // reused, so players made and dropped all game do not pile up
}

TEST_F(AudioPlayers, BindingsPlayAndStop) {
    AudioSource* src = openIdle("long");
    EXPECT_TRUE(Engine::callOperation(*src, "Play", nullptr));
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(Engine::callOperation(*src, "Stop", nullptr));
    EXPECT_FALSE(src->isPlaying());
    // The argument is passed by pointer, so it needs a named value; operations without one get
    // nullptr.
    json clip = "short";
    EXPECT_TRUE(Engine::callOperation(*src, "PlayOneShot", &clip));
    EXPECT_EQ(audio_.oneShotsPlaying(), 1);
}

TEST_F(AudioPlayers, WithoutABackendEverythingIsAQuietNoOp) {
    // Removed before the scene opens, so the player's own start on awake also meets a missing
    // backend.
    engine_.audio = nullptr;
    AudioSource* src = open([](AudioSource& s) { s.clip = "long"; });
    src->play();
    src->playOneShot("short");
    src->setVolume(3);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    // The player keeps and clamps its own volume, so 3 becomes 1 even with no voice to apply it
    // to.
    EXPECT_FLOAT_EQ(src->volume(), 1.0f);
    system().pauseAll();
    run(0.1f);
    EXPECT_TRUE(system().paused());
    system().resumeAll();
    EXPECT_FALSE(system().paused());
    EXPECT_TRUE(events_.empty());
    // A backend that arrives later gets a voice on the player's next call.
    engine_.audio = &audio_;
    src->play();
    EXPECT_TRUE(src->isPlaying());
    // A voice obtained late must be given back on destruction just like one obtained at the start.
    Component::destroy(&src->object());
    run(0.1f);
    EXPECT_EQ(audio_.voicesPlaying(), 0);
}

TEST(AudioSetup, InstallsASilentBackendWithTheGamesBankOwnedByTheSystem) {
    Engine engine;
    std::vector<json> events;
    // The sink is global and captures a local list by reference, so it must be cleared before the
    // test ends. The rfind call at position 0 is a prefix test that keeps audio events only.
    Log::setSink([&](const json& e) {
        if (e["event"].get<std::string>().rfind("audio.", 0) == 0) events.push_back(e);
    });
    AudioBackend* audio = installAudio(engine, true, COLOSSAL_DATA_DIR, "");
    installEngineSystems(engine);  // a second AudioSystem: the clock must still run once a frame
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(engine.audio, audio);
    ASSERT_NE(engine.system<AudioSystem>(), nullptr);
    auto scene = std::make_unique<Scene>("T");
    auto* src = scene->createObject("Menu")->addComponent<AudioSource>();
    src->clip = "click";  // 0.06 s
    engine.openScene(std::move(scene));
    EXPECT_TRUE(src->isPlaying());
    // One step of 0.04 s leaves the 0.06 s clip playing. If two systems each advanced the clock,
    // it would already be at 0.08 s and over.
    engine.frame(0.04);
    EXPECT_TRUE(src->isPlaying());
    engine.frame(0.04);
    EXPECT_FALSE(src->isPlaying());
    Log::setSink(nullptr);
    EXPECT_EQ(events, (std::vector<json>{{{"event", "audio.play"}, {"path", "/Menu"}, {"clip", "click"}}}));
}

// A clip name the bank lacks, in any field that names a sound, is told once for the run, when a scene
// holding it opens; opening it again says nothing more.
TEST(AudioSetup, AnUnknownClipNameIsToldOnceWhenASceneNamesIt) {
    Engine engine;
    std::vector<std::string> told;
    Log::setSink([&](const json& e) {
        // Other warnings may come up while the scene opens, so only those naming the made-up clip
        // are counted.
        if (e["event"] == "warning" && e.value("message", "").find("no_such_step") != std::string::npos)
            told.push_back(e.value("message", ""));
    });
    Log::setQuiet(true);
    ASSERT_NE(installAudio(engine, true, COLOSSAL_DATA_DIR, ""), nullptr);
    installEngineSystems(engine);
    const TypeInfo& fx = *Registry::find("CreatureFx");
    // Two fresh scenes name the same unknown clip, so a memory kept per scene would warn twice.
    for (int i = 0; i < 2; ++i) {
        auto scene = std::make_unique<Scene>("T");
        Component* c = scene->createObject("Creature")->addComponent(fx);
        fx.findField("stepClip")->set(*c, json("no_such_step"), nullptr);
        engine.openScene(std::move(scene));
        engine.frame(0.02);
    }
    Log::setSink(nullptr);
    Log::setQuiet(false);
    // Stops the test here if the list is empty, because the next check reads its first entry.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              "/Creature: CreatureFx.stepClip: no sound \"no_such_step\" in sounds.json; it stays silent");
}

TEST(AudioSetup, ABadSoundFileLeavesSilenceAndAReason) {
    std::string error;
    EXPECT_EQ(loadSoundBank("/nonexistent", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/sounds.json"), std::string::npos) << error;

    Engine engine;
    std::vector<json> events;
    Log::setSink([&](const json& e) {
        if (e["event"] != "scene.switch") events.push_back(e);
    });
    Log::setQuiet(true);
    // A backend is still returned when the bank cannot be loaded, so the engine runs on without
    // sounds.
    ASSERT_NE(installAudio(engine, true, "/nonexistent", ""), nullptr);
    auto scene = std::make_unique<Scene>("T");
    scene->createObject("Menu")->addComponent<AudioSource>()->clip = "click";
    engine.openScene(std::move(scene));
    engine.frame(0.01);
    Log::setSink(nullptr);
    Log::setQuiet(false);
    std::vector<std::string> names;
    for (const json& e : events) names.push_back(e["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"warning", "warning"}));  // no bank; the clip is unknown
}

TEST(SoundsChecker, TheShippedRecipesPassAndABadOneIsReported) {
    // Only messages about the sound file count; problems in other shipped data do not fail this
    // test.
    for (const std::string& e : SceneLibrary(COLOSSAL_DATA_DIR).checkAll())
        EXPECT_EQ(e.find("sounds.json"), std::string::npos) << e;

    namespace fs = std::filesystem;
    ScratchDir scratch("sounds-check");
    const fs::path& dir = scratch.path();
    // The unnamed stream closes at the end of the statement, so the file is fully written before
    // the checker reads it.
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
    std::ofstream(dir / "sounds.json")
        << R"({"kind": "sounds", "sounds": [{"name": "x", "seconds": -1, "layers": []}]})";
    std::vector<std::string> errors = SceneLibrary(dir.string()).checkAll();
    // The scratch folder has no links file, so that complaint is expected and dropped, leaving
    // just what concerns the recipe.
    std::erase_if(errors, [](const std::string& e) { return e.find("config/links.json: missing") == 0; });
    // The recipe has both a negative length and no layers, yet one message is expected for it,
    // naming the file and the sound.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sounds.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'x'"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace colossal
