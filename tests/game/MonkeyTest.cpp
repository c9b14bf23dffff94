// Monkey play over the shipped game: random presses on whatever controls are shown, random keys, pad
// buttons and stick axes, and now and then a jump to a random scene, starting in every scene of the
// build list in turn, for several seeds and saved states. Nothing may crash (the sanitizer build runs
// this too), no scene file may fail to load, and the level setup always finds a spawn point.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <set>

#include "PlayStateReset.h"
#include "frontend/FrontendFixture.h"
#include "platform/app/EngineWiring.h"
#include "platform/core/SceneLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace colossal::test {
namespace {

constexpr int kFramesPerScene = 1000;

const char* const kKeys[] = {"w", "a", "s", "d", "up", "down", "left", "right", "space", "left shift",
                             "e", "f", "q", "escape", "return", "tab", "1", "2"};
const char* const kButtons[] = {"Jump", "Fire", "Sprint", "Up"};
const char* const kAxes[] = {"Horizontal", "Vertical"};
const char* const kProgressKeys[] = {"dino_Mode", "gorilla_Mode", "snake_Mode", "ENV1", "ENV2",
                                     "FreeMode", "ChallengeMode", "CurrentLevel", "CurrentLevel_Two",
                                     "CurrentLevel_Three", "firsttime"};

class Monkey : public ::testing::TestWithParam<unsigned> {
protected:
    Monkey() : services(GetParam(), parseDate("2026-06-01")) {
        engine.prefs = store.get();
        engine.services = &services;
        installEngineSystems(engine);
        resetFrontendStatics();
        resetPlayState();
        Log::setQuiet(true);
        Log::setSink([this](const Json& e) {
            if (e.value("event", "") == "warning") warnings.insert(e.value("message", ""));
        });
    }
    ~Monkey() override {
        Log::setSink(nullptr);
        Log::setQuiet(false);
        resetFrontendStatics();
        resetPlayState();
        engine.setTimeScale(1);
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

    // Saved progress as a player might have it, including states the menus would not make.
    void scrambleProgress() {
        for (const char* key : kProgressKeys) prefs::set(key, pick(12) - 1);
        prefs::set("Score", pick(5) == 0 ? 2147483000 : pick(5000));
    }

    void pressSomething() {
        std::vector<Button*> buttons;
        if (Scene* s = engine.scene()) s->root().getComponentsInChildren(buttons);
        std::erase_if(buttons, [](Button* b) { return !b->isActiveAndEnabled(); });
        if (buttons.empty()) return;
        std::string why;
        if (engine.system<UiSystem>()->click(buttons[pick(static_cast<int>(buttons.size()))]->object(), &why))
            ++presses;
    }

    void step() {
        auto* input = engine.system<InputSystem>();
        if (chance(0.08)) pressSomething();
        if (chance(0.05)) input->setKey(kKeys[pick(std::size(kKeys))], chance(0.5));
        if (chance(0.04)) input->setButton(kButtons[pick(std::size(kButtons))], chance(0.5));
        if (chance(0.05)) input->setAxis(kAxes[pick(std::size(kAxes))], std::uniform_real_distribution<float>(-1, 1)(rng));
        if (chance(0.002)) load(pick(engine.library().count()));
        if (chance(0.002)) scrambleProgress();
        engine.frame(1.0 / 60);
        ++frames;
        if (Scene* s = engine.scene()) scenesSeen.insert(s->name);
    }

    void load(int index) {
        ASSERT_TRUE(engine.loadScene(index));
        engine.applyPendingSwitch();
    }

    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    BasicServices services;
    Engine engine{COLOSSAL_DATA_DIR};
    std::mt19937 rng{GetParam()};
    std::set<std::string> warnings;
    int frames = 0, presses = 0;
    std::set<std::string> scenesSeen;
};

TEST_P(Monkey, PlaysEverySceneWithoutACrashOrAMissingSpawnPoint) {
    scrambleProgress();
    for (int scene = 0; scene < engine.library().count(); ++scene) {
        load(scene);
        for (int f = 0; f < kFramesPerScene; ++f) step();
    }
    std::cout << "monkey seed " << GetParam() << ": " << frames << " frames, " << presses << " presses, "
              << scenesSeen.size() << " scenes, " << warnings.size() << " distinct warnings\n";
    EXPECT_EQ(static_cast<int>(scenesSeen.size()), engine.library().count());
    EXPECT_GT(presses, frames / 40);
    for (const std::string& w : warnings) {
        EXPECT_EQ(w.find("SpawnPoint"), std::string::npos) << w;
        EXPECT_EQ(w.find("scene load failed"), std::string::npos) << w;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace colossal::test
