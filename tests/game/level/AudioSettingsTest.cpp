// The level's sound player and the settings panel.
#include "LevelFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "services/AudioHandler.h"
#include "services/SettingPanel.h"

namespace colossal::test {
namespace {

// One expected sound player. The two names are those of fields on AudioHandler, and the order of
// the rows matters, because the rows are compared by position with the audio sources found on the
// object.
struct PlayerRow {
    const char* clipField;
    const char* playerField;
    bool loop, startsByItself;
    float volume;  // as the player holds it: 0..1
};

// clang-format off
const PlayerRow kPlayers[] = {
    {"DinosaurSound", "DinsaurSoundSource", false, false, 1},
    {"bgMusic", "bgMusicAudioSource", true, true, 0.2f},
    {"buttonClick", "buttonClickSource", false, false, 1},
    {"horn", "HornClickSource", false, false, 1},
    {"Failed", "FailedClickSource", false, false, 1},
    {"Complete", "CompleteClickSource", false, false, 1},
    {"woodenclip", "WoodenClipSource", false, false, 1},
    {"StreetLightsClip", "StreetLightSource", false, false, 1},
    {"BarrelClip", "BarrelClipSource", false, false, 1},
    {"MetalFenceClip", "MetalFenceSource", false, false, 1},
    {"MailBoxClip", "MailBoxSource", false, false, 1},
    {"BrickWallCollisionClip", "BrickWallCollisionSource", false, false, 1},
    {"Loading_Sound", "LoadingSoundSource", true, false, 1},
    {"GasCylinder", "Gascylindersource", false, false, 1},
    {"TreeClip", "Treesoundsource", false, false, 1},
    {"CarCollisonClip", "CarsoundSource", false, false, 1},
    {"HouseCollisionClip", "HousesoundSource", false, false, 1},
    {"Polesoundclip", "PoleSource", false, false, 1},
    {"Helpsound", "HelpSource", false, false, 1},
    {"SoundFemale", "FemalesoundSource", false, false, 1},
};

// Each play operation and the player it plays.
const std::pair<const char*, const char*> kPlays[] = {
    {"PlayRaorSound", "DinosaurSound"}, {"PlayHelp", "Helpsound"}, {"PlayFemaleSound", "SoundFemale"},
    {"PlayGasCylinderSound", "GasCylinder"}, {"playHousesounds", "HouseCollisionClip"},
    {"PlayCarsounds", "CarCollisonClip"}, {"PlayPolesound", "Polesoundclip"},
    {"playMetalFenceSound", "MetalFenceClip"}, {"PlayTreesound", "TreeClip"},
    {"playBrickWallCollisionSound", "BrickWallCollisionClip"}, {"playHornClickSound", "horn"},
    {"playFailSound", "Failed"}, {"playCompleteSound", "Complete"}, {"playMailBoxSound", "MailBoxClip"},
    {"playStreetLightsSound", "StreetLightsClip"}, {"playBarrelClipSound", "BarrelClip"},
    {"playwoodenclipSound", "woodenclip"}, {"playLoadingSound", "Loading_Sound"},
};
// clang-format on

// A scene with one sound player whose clips are named after their fields ("bgMusic" plays "bgMusic").
class SoundPlayer : public ::testing::Test {
protected:
    // The order counts: the bank, the event hook and the clip fields are all in place before the
    // scene is opened, because opening it starts the music, and the tests expect that start among
    // the events.
    SoundPlayer() {
        std::vector<Clip> clips;
        for (const PlayerRow& p : kPlayers)
            clips.push_back(Clip{p.clipField, 1000, std::vector<std::int16_t>(500, 0)});
        bank_ = SoundBank(std::move(clips));
        audio_.setBank(&bank_);
        // Turns each backend event into one string, such as "audio.play bgMusic", or the bare
        // event name when it carries no clip. The tests can then compare whole sequences.
        audio_.onEvent = [this](const Json& e) {
            events.push_back(e["event"].get<std::string>() +
                             (e.contains("clip") ? " " + e["clip"].get<std::string>() : ""));
        };
        engine.audio = &audio_;
        engine.prefs = store_.get();
        engine.services = &services;
        engine.addSystem(std::make_unique<AudioSystem>(engine));
        auto scene = std::make_unique<Scene>("Level");
        Object* o = scene->createObject("Audio");
        handler = o->addComponent<AudioHandler>();
        for (const PlayerRow& p : kPlayers) set(*handler, p.clipField, p.clipField);
        engine.openScene(std::move(scene));
    }
    // The level scene is replaced while the backend is still attached, and only then is the
    // backend taken away. The two flags are static and would otherwise leak into the next test.
    ~SoundPlayer() override {
        engine.openScene(std::make_unique<Scene>("Empty"));
        engine.audio = nullptr;
        SettingPanel::issound = SettingPanel::ismusic = false;
    }
    // Writes a field by name through the type description, the way scene data would, so the tests
    // need no access to the member itself.
    static void set(Component& c, const char* field, const Json& v) {
        c.type().findField(field)->set(c, v, nullptr);
    }
    AudioSource* playerOf(const char* field);
    void call(const char* op, const Json* arg = nullptr) { Engine::callOperation(*handler, op, arg); }

    // The engine is given plain pointers to the store, services and backend, and the backend one
    // to the bank. Each is declared before its user, so that it is destroyed after it.
    std::unique_ptr<PrefStore> store_ = openPrefStore(":memory:");
    BasicServices services;
    SoundBank bank_;
    SilentAudioBackend audio_;
    Engine engine;
    // Owned by the scene, so it is valid only until another scene is opened.
    AudioHandler* handler = nullptr;
    std::vector<std::string> events;
};

AudioSource* SoundPlayer::playerOf(const char* field) {
    // Searches the handler's own table, not the one at the top of this file, and follows its
    // member pointer to the live audio source. The result is null when no row has that player
    // name.
    for (const AudioHandler::PlayerSpec& p : AudioHandler::kPlayers)
        if (std::string(p.playerField) == field) return (handler->*p.player).get();
    return nullptr;
}

TEST_F(SoundPlayer, MakesTwentyPlayersInTableOrderAndStartsTheMusic) {
    EXPECT_EQ(AudioHandler::instance.get(), handler);
    // Collects the sources in the order in which they were added to the object, which is the order
    // the table has to match.
    std::vector<AudioSource*> made;
    for (auto& c : handler->object().components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get())) made.push_back(s);
    // Asserted before the loop, because the loop indexes the table by the position of each source
    // found.
    ASSERT_EQ(made.size(), std::size(kPlayers));
    for (size_t i = 0; i < made.size(); ++i) {
        const PlayerRow& row = kPlayers[i];
        SCOPED_TRACE(row.playerField);
        EXPECT_EQ(playerOf(row.playerField), made[i]);
        EXPECT_EQ(made[i]->clip, row.clipField);
        EXPECT_EQ(made[i]->loop, row.loop);
        EXPECT_EQ(made[i]->playOnAwake, row.startsByItself);
        EXPECT_FLOAT_EQ(made[i]->volume(), row.volume);
        // Only the music may be playing once the scene is open. Loading_Sound loops as well, but
        // has to wait for its own operation.
        EXPECT_EQ(made[i]->isPlaying(), std::string(row.clipField) == "bgMusic");
    }
    EXPECT_EQ(events, std::vector<std::string>{"audio.play bgMusic"});
}

TEST_F(SoundPlayer, EachPlayOperationRestartsItsOwnPlayer) {
    for (const auto& [op, clip] : kPlays) {
        SCOPED_TRACE(op);
        events.clear();
        call(op);
        // The second call comes while the first sound is still playing. It must give another play
        // event for the same clip, with no stop event in between.
        call(op);
        EXPECT_EQ(events, (std::vector<std::string>{std::string("audio.play ") + clip,
                                                    std::string("audio.play ") + clip}));
    }
    events.clear();
    // This operation is absent from the table of plays because it is expected to start nothing,
    // although a buttonClick player exists.
    call("playButtonClickSound");
    EXPECT_TRUE(events.empty());
}

TEST_F(SoundPlayer, PlayMusicStopsRestartsOrIgnores) {
    AudioSource* music = playerOf("bgMusicAudioSource");
    // The argument is a command: -2 stops the music, -1 plays it from the start, and 0 stands here
    // for any other value, which must be ignored.
    const Json stop = -2, play = -1, other = 0;
    events.clear();
    call("playMusic", &stop);
    EXPECT_FALSE(music->isPlaying());
    call("playMusic", &other);
    EXPECT_FALSE(music->isPlaying());
    call("playMusic", &play);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(audio_.position(music->voiceId()), 0);
    // 0 is tried once while the music is stopped and once while it plays. Neither call may have an
    // effect, so four calls leave just two events.
    call("playMusic", &other);
    EXPECT_EQ(events, (std::vector<std::string>{"audio.stop bgMusic", "audio.play bgMusic"}));
}

TEST_F(SoundPlayer, TheSoundToggleSilencesAllOutputAndTwiceRestoresIt) {
    // Builds the smallest settings panel the toggle needs: two child objects with a button each,
    // assigned by hand where a scene file would bind them.
    Object* panel = engine.scene()->createObject("Settings");
    Object* on = engine.scene()->createObject("SoundOn", panel);
    Object* off = engine.scene()->createObject("SoundOff", panel);
    on->addComponent<Button>();
    off->addComponent<Button>();
    auto* settings = panel->addComponent<SettingPanel>();
    settings->soundON = on;
    settings->soundOFF = off;
    AudioSystem* system = engine.system<AudioSystem>();

    settings->Soundfun();
    // The flag reads the other way round from its name: true means that sound is silenced. The
    // stored key is 2 while silenced and 1 while sound is on.
    EXPECT_TRUE(SettingPanel::issound);
    EXPECT_TRUE(system->paused());
    EXPECT_EQ(prefs::get(keys::kSound), 2);
    // The button of the current state is the interactable one: the off button while silenced, the
    // on button otherwise.
    EXPECT_TRUE(off->getComponent<Button>()->interactable);
    EXPECT_FALSE(on->getComponent<Button>()->interactable);
    // Checked on the music's own voice, so the pause has to reach the backend's output and not
    // just set a flag.
    EXPECT_FALSE(audio_.audible(playerOf("bgMusicAudioSource")->voiceId()));

    settings->Soundfun();
    EXPECT_FALSE(SettingPanel::issound);
    EXPECT_FALSE(system->paused());
    EXPECT_EQ(prefs::get(keys::kSound), 1);
    EXPECT_FALSE(off->getComponent<Button>()->interactable);
    EXPECT_TRUE(on->getComponent<Button>()->interactable);

    settings->Musicfun();
    EXPECT_TRUE(SettingPanel::ismusic);
    settings->Musicfun();
    EXPECT_FALSE(SettingPanel::ismusic);
    settings->QualityFun(2);
    EXPECT_EQ(services.quality(), 2);
}

}  // namespace
}  // namespace colossal::test
