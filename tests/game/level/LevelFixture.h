#pragma once
// The fixture level (tests/fixtures/level/data, build index 4 "ENV1"): the HUD, the dialogs and one
// creature part per kind whose stand-in setup publishes its creatures. Saved progress in memory,
// headless services with a fixed seed, 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../PlayStateReset.h"
#include "frontend/CreatureSelection.h"
#include "frontend/MainScene.h"
#include "level/GameHandler.h"
#include "level/Game_Dailogue.h"
#include "level/rotateCamera.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/system/BasicServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/CreatureKind.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {

class LevelScene : public ::testing::Test {
protected:
    explicit LevelScene(std::uint32_t seed = 1) : services(seed) {
        engine.prefs = store.get();
        engine.services = &services;
        resetPlayState();
    }
    ~LevelScene() override { resetPlayState(); }

    static int get(const std::string& key) { return prefs::get(key); }
    static void set(const std::string& key, int v) { prefs::set(key, v); }

    // Challenge mode (or Free), one kind current, its level; then the scene opens (creation) and,
    // with open(), runs one frame (start).
    void load(Kind kind, int level, bool challenge = true) {
        for (const CreatureKind& k : creatureKinds()) set(k.modeKey, k.kind == kind ? 1 : 0);
        set(creatureKind(kind).currentLevelKey, level);
        set(keys::kChallengeMode, challenge ? 1 : 0);
        set(keys::kFreeMode, challenge ? 0 : 1);
        loadAsIs();
    }
    void loadAsIs() {
        ASSERT_TRUE(engine.loadScene("ENV1"));
        engine.applyPendingSwitch();
    }
    void open(Kind kind, int level, bool challenge = true) {
        load(kind, level, challenge);
        frames(1);
    }
    void openAsIs() {
        loadAsIs();
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    Object* find(const std::string& path) {
        Object* o = engine.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool shown(const std::string& path) {
        Object* o = find(path);
        return o && o->activeSelf();
    }
    std::string text(const std::string& path) {
        Object* o = find(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    Game_Dailogue& hud() { return *find("/HUD")->getComponent<Game_Dailogue>(); }
    GameHandler& handler() { return *find("/GameHandler")->getComponent<GameHandler>(); }
    std::string sceneName() { return engine.scene() ? engine.scene()->name : ""; }
    float timeScale() { return engine.time().timeScale; }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    BasicServices services;
    Engine engine{COLOSSAL_FIXTURES_DIR "/level/data"};
};

// The same level with the silent sound output and a few short clips; each audio event is kept as
// "event path clip" ("audio.one-shot /HUD click").
class LevelSceneWithSound : public LevelScene {
protected:
    LevelSceneWithSound() {
        std::vector<Clip> clips;
        for (const char* name : {"click", "fail", "music", "roar", "help"})
            clips.push_back(Clip{name, 1000, std::vector<std::int16_t>(200, 0)});
        bank_ = SoundBank(std::move(clips));
        audio.setBank(&bank_);
        audio.onEvent = [this](const Json& e) {
            std::string line = e["event"].get<std::string>();
            if (e.contains("path")) line += " " + e["path"].get<std::string>();
            if (e.contains("clip")) line += " " + e["clip"].get<std::string>();
            sounds.push_back(line);
        };
        engine.audio = &audio;
        engine.addSystem(std::make_unique<AudioSystem>(engine));
    }
    ~LevelSceneWithSound() override {
        // The level's players end while the output they play on still exists.
        engine.openScene(std::make_unique<Scene>("Empty"));
        engine.audio = nullptr;
    }

private:
    SoundBank bank_;

protected:
    SilentAudioBackend audio;
    std::vector<std::string> sounds;
};

}  // namespace colossal::test
