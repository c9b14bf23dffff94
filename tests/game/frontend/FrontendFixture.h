#pragma once
// The front-end fixture data (tests/fixtures/frontend/data): splash 0, "Home" 1, "DinoSelection" 2,
// "LevelHandler" 3 and two bare level scenes 4 and 5, wired like the real screens but without art.
// Saved progress in memory, headless services on a date the test sets, the tween and input
// facilities, and a silent audio backend whose one-shots the test can read. 60 frames a second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/Check_Daily_Reward.h"
#include "frontend/CreatureSelection.h"
#include "frontend/ENVSelectionMode.h"
#include "frontend/LevelHandler.h"
#include "frontend/MainScene.h"
#include "frontend/StartImagecontroller.h"
#include "frontend/WebLinks.h"
#include "frontend/selectionMode.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/system/BasicServices.h"
#include "platform/tween/TweenSystem.h"
#include "state/CreatureKind.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {

// Headless services whose date the test moves.
class DatedServices : public BasicServices {
public:
    LocalDate today = *parseDate("2026-06-01");
    LocalDate date() const override { return today; }
    void setDate(const std::string& ymd) { today = *parseDate(ymd); }
    std::vector<std::string> opened;

protected:
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The statics the front end shares across scenes, back to their start-of-run values.
inline void resetFrontendStatics() {
    MainScene::score = 0;
    Check_Daily_Reward::RewardDayNo = 0;
    Check_Daily_Reward::DailyRewardAvailable = true;
    Check_Daily_Reward::CurrentDayNo = 0;
    LevelHandler::checkFreeMode = LevelHandler_Two::checkFreeMode = LevelHandler_Three::checkFreeMode = false;
    for (const CreatureKind& k : creatureKinds()) k.playerSelectionIndex = k.checkAnimal = 0;
}

class FrontendScene : public ::testing::Test {
protected:
    FrontendScene()
        : bank_({Clip{"click", 1000, std::vector<std::int16_t>(100, 0)}}),
          engine(COLOSSAL_FIXTURES_DIR "/frontend/data") {
        engine.prefs = store.get();
        engine.services = &services;
        audio_.setBank(&bank_);
        audio_.onEvent = [this](const Json& e) {
            if (e["event"] == "audio.one-shot") clicks.push_back(e["path"].get<std::string>());
        };
        engine.audio = &audio_;
        engine.addSystem(std::make_unique<AudioSystem>(engine));
        engine.addSystem(std::make_unique<TweenSystem>());
        engine.addSystem(std::make_unique<InputSystem>());
        resetFrontendStatics();
    }
    ~FrontendScene() override {
        resetFrontendStatics();
        engine.setTimeScale(1);
    }

    static int get(const std::string& key) { return prefs::get(key); }
    static void set(const std::string& key, int v) { prefs::set(key, v); }
    static bool has(const std::string& key) { return prefs::has(key); }

    // Loads a scene of the fixture build list at once: creation happens here, start in the next frame.
    void load(int index) {
        ASSERT_TRUE(engine.loadScene(index));
        engine.applyPendingSwitch();
    }
    void load(const std::string& file) {
        ASSERT_TRUE(engine.loadSceneFile(file));
        engine.applyPendingSwitch();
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
    template <class T>
    T& at(const std::string& path) {
        Object* o = find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no component at " + path);
        return *c;
    }
    std::string sceneName() { return engine.scene() ? engine.scene()->name : ""; }
    int sceneIndex() { return engine.scene() ? engine.scene()->buildIndex : -1; }
    float timeScale() { return engine.time().timeScale; }
    int clicksOn(const std::string& path) const {
        int n = 0;
        for (const std::string& c : clicks) n += c == path;
        return n;
    }

    // Declared in this order so that the scene ends before the audio backend and the store go.
    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    DatedServices services;
    SoundBank bank_;
    SilentAudioBackend audio_;
    Engine engine;
    std::vector<std::string> clicks;  // object paths of the one-shots played
};

}  // namespace colossal::test
