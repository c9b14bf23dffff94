// The completion panel of the shipped levels counts the level's points and the coins they paid up
// from 0 while the game stands still, and lands on exactly what was paid.
#include <gtest/gtest.h>

#include "../PlayStateReset.h"
#include "level/Game_Dailogue.h"
#include "platform/app/EngineWiring.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal::test {
namespace {

// Loads build index 4 from the game's own data directory, finishes it with 137.5 points and
// watches the panel's two numbers climb. Preferences are stored before the scene loads, and the
// points are set after the level's first frame. Complete then stops game time, so a climb over the
// following frames can only run on real time. The stored coins start at 40 and must end at 177,
// with the half point dropped.
TEST(CompletionTally, CountsThePaidPointsUpOnRealTime) {
    resetPlayState();
    auto store = openPrefStore(":memory:");
    Engine engine(COLOSSAL_DATA_DIR);
    engine.prefs = store.get();
    installEngineSystems(engine);
    for (auto [key, value] : {std::pair{keys::kEnv1, 1}, {"dino_Mode", 1}, {keys::kChallengeMode, 1},
                              {keys::kFirstTime, 3}, {"CurrentLevel", 2}, {"LevelLock", 2}, {keys::kScore, 40}})
        prefs::set(key, value);
    ASSERT_TRUE(engine.loadScene(4));
    engine.applyPendingSwitch();
    engine.frame(1.0 / 60);
    Globalscript::Score = 137.5f;
    engine.frame(1.0 / 60);
    auto& hud = *engine.find("/HUD")->getComponent<Game_Dailogue>();
    hud.dialogue.ClearUI();
    hud.dialogue.Complete();
    const Text& points = *engine.find("/HUD/Dialogs/CompletePanel/Card/PointsRow/Value")->getComponent<Text>();
    const Text& coins = *engine.find("/HUD/Dialogs/CompletePanel/Card/CoinsRow/Value")->getComponent<Text>();
    EXPECT_EQ(points.text, "0");
    EXPECT_EQ(coins.text, "+0");
    // Rounds to whole frames, so 0.6 s becomes 36 steps; adding 0.5 keeps a product just below a
    // whole number from losing a frame.
    auto run = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.frame(1.0 / 60);
    };
    run(0.6);
    const int half = std::stoi(points.text);
    EXPECT_GT(half, 40);
    EXPECT_LT(half, 100);
    EXPECT_EQ(coins.text, "+" + points.text);
    run(1);
    EXPECT_EQ(points.text, "137");
    EXPECT_EQ(coins.text, "+137");
    EXPECT_EQ(prefs::get(keys::kScore), 177);
    EXPECT_EQ(engine.time().timeScale, 0);
    engine.setTimeScale(1);
    resetPlayState();
}

}  // namespace
}  // namespace colossal::test
