// How a level ends: the completion's unlock and coins, pause and its Free-mode banking, failure,
// restart and Home.
#include "LevelFixture.h"

namespace colossal::test {
namespace {

// Drives the fixture level to its different endings through the HUD's dialogue object, then checks
// the stored preferences, the clock and the visible panels. Where points matter, they are set
// after the level opens and a frame runs before the ending is called. The preference store lives
// as long as the fixture, so a second open within one test sees what the first ending wrote. The
// tests for leaving the level use the fixture with sound, to check the button click as well.
class LevelOutcome : public LevelScene {};

// The lock rises by one only when it equals the finished level and that level is 1 to 9: level 4
// with lock 4 gives 5, level 4 with lock 7 stays at 7, and level 10 has nothing after it to open.
TEST_F(LevelOutcome, CompletionOpensTheNextLevelOnlyFromTheHighestOpenOne) {
    const struct {
        int current, lock, lockAfter;
    } cases[] = {
        {4, 4, 5}, {4, 7, 7},  {10, 10, 10}, {5, 5, 6},    {3, 5, 5},
        {1, 1, 2}, {9, 9, 10}, {0, 0, 0},    {99, 99, 99},  // stored values outside 1..10 open nothing
    };
    for (const CreatureKind& kind : creatureKinds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " level " + std::to_string(c.current) + " lock " +
                         std::to_string(c.lock));
            // Each kind's lock is first set to 3, then the tested kind gets its own value, so a
            // write to another kind's key shows up as a changed 3.
            for (const CreatureKind& other : creatureKinds()) set(other.levelLockKey, 3);
            set(kind.levelLockKey, c.lock);
            open(kind.kind, c.current);
            hud().dialogue.Complete();
            EXPECT_EQ(get(kind.levelLockKey), c.lockAfter);
            for (const CreatureKind& other : creatureKinds()) {
                // Compares addresses, which works only while creatureKinds() hands out the same
                // objects on each call.
                if (&other == &kind) continue;
                EXPECT_EQ(get(other.levelLockKey), 3) << other.name;
            }
        }
    }
}

TEST_F(LevelOutcome, CompletionStopsTheGameShowsTheDialogAndPaysThePointsRoundedDown) {
    set(keys::kScore, 500);
    open(Kind::Dino, 2);
    Globalscript::Score = 137.5f;
    frames(1);
    EXPECT_EQ(text("/UI/Texts/Score"), "137");
    hud().dialogue.Complete();
    EXPECT_EQ(get(keys::kScore), 637);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("/Dialogs/CompletePanel"));
    EXPECT_TRUE(shown("/CompletionCamera"));
    EXPECT_FALSE(shown("/UI"));
    // Still set because no frame has run since Complete; the completion camera clears the flag
    // when it starts.
    EXPECT_TRUE(rotateCamera::cameraCheck);
}

// Both ways of paying stop at the limit: INT_MAX - 100 plus 137 on completion and INT_MAX - 10
// plus 40 on a Free-mode pause would each overflow an int.
TEST_F(LevelOutcome, BankingStopsAtTheLargestAmountOfCoins) {
    set(keys::kScore, INT_MAX - 100);
    open(Kind::Dino, 2);
    Globalscript::Score = 137;
    frames(1);
    hud().dialogue.Complete();
    EXPECT_EQ(get(keys::kScore), INT_MAX);

    set(keys::kScore, INT_MAX - 10);
    open(Kind::Dino, 2, /*challenge=*/false);
    Globalscript::Score = 40;
    frames(1);
    hud().dialogue.DailoguePause();
    EXPECT_EQ(get(keys::kScore), INT_MAX);
}

TEST_F(LevelOutcome, CompletionWithoutAKindStillPays) {
    for (const CreatureKind& k : creatureKinds()) set(k.modeKey, 0);
    set("LevelLock", 2);
    set("CurrentLevel", 2);
    // open() would make a kind current again. Level and lock are both 2, which would open level 3
    // if Dino were current.
    openAsIs();
    Globalscript::Score = 12;
    frames(1);
    hud().dialogue.Complete();
    EXPECT_EQ(get("LevelLock"), 2);
    EXPECT_EQ(get(keys::kScore), 12);
}

// Free mode banks the points at each pause, but only those not banked yet in this level.
TEST_F(LevelOutcome, FreeModePausesBankOnlyThePointsEarnedSinceTheLastPause) {
    set(keys::kScore, 100);
    open(Kind::Gorilla, 3, /*challenge=*/false);
    Globalscript::Score = 40;
    frames(1);
    hud().dialogue.DailoguePause();
    EXPECT_EQ(get(keys::kScore), 140);
    hud().dialogue.Resume_btn();
    hud().dialogue.DailoguePause();
    EXPECT_EQ(get(keys::kScore), 140);
    hud().dialogue.Resume_btn();
    // 65.5 rounds down to 65, of which 40 are already banked, so the next pause adds 25: 140
    // becomes 165.
    Globalscript::Score = 65.5f;
    frames(1);
    hud().dialogue.DailoguePause();
    EXPECT_EQ(get(keys::kScore), 165);
    hud().dialogue.Complete();  // and a completion pays nothing twice either
    EXPECT_EQ(get(keys::kScore), 165);
    // A new level banks from zero again.
    open(Kind::Gorilla, 3, /*challenge=*/false);
    Globalscript::Score = 10;
    frames(1);
    hud().dialogue.DailoguePause();
    EXPECT_EQ(get(keys::kScore), 175);
}

TEST_F(LevelOutcome, PausesOutsideFreeModeBankNothing) {
    // This stores Challenge as 1 and Free as 0, so clearing Challenge further down leaves neither
    // mode set.
    open(Kind::Dino, 3);  // Challenge
    Globalscript::Score = 40;
    frames(1);
    hud().dialogue.DailoguePause();
    set(keys::kChallengeMode, 0);  // neither mode
    hud().dialogue.DailoguePause();
    EXPECT_EQ(get(keys::kScore), 0);
}

TEST_F(LevelOutcome, PauseStopsAndHidesResumeRestoresPauseButtonOnlyShows) {
    open(Kind::Dino, 1);
    hud().dialogue.DailoguePause();
    EXPECT_TRUE(shown("/Dialogs/PausePanel"));
    EXPECT_EQ(timeScale(), 0);
    for (const char* p :
         {"/UI/CameraButton", "/UI/Controls", "/UI/ScoreBar", "/UI/PauseButton", "/UI/StaminaBar"})
        EXPECT_FALSE(shown(p)) << p;
    hud().dialogue.Resume_btn();
    EXPECT_FALSE(shown("/Dialogs/PausePanel"));
    EXPECT_EQ(timeScale(), 1);
    for (const char* p :
         {"/UI/CameraButton", "/UI/Controls", "/UI/ScoreBar", "/UI/PauseButton", "/UI/StaminaBar"})
        EXPECT_TRUE(shown(p)) << p;
    // Unlike DailoguePause, this only opens the panel: the clock keeps running and the pause
    // button stays visible.
    hud().dialogue.Pause_btn();
    EXPECT_TRUE(shown("/Dialogs/PausePanel"));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(shown("/UI/PauseButton"));
}

TEST_F(LevelOutcome, FailureStopsTheGameAndWritesNothing) {
    set(keys::kScore, 50);
    set("LevelLock", 1);
    open(Kind::Dino, 1);
    Globalscript::Score = 30;
    frames(1);
    // Level and lock are both 1 and 30 points are in hand, so a completion here would open level 2
    // and raise the coins to 80.
    hud().dialogue.Failed();
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("/Dialogs/FailedPanel"));
    EXPECT_EQ(get(keys::kScore), 50);
    EXPECT_EQ(get("LevelLock"), 1);
}

// The dialog buttons click on the controller's own player, then leave.
class LevelLeaving : public LevelSceneWithSound {};

TEST_F(LevelLeaving, RestartReloadsThisLevelAtOnceAndRunsTheClock) {
    open(Kind::Dino, 2);
    hud().dialogue.DailoguePause();
    hud().dialogue.Restart();
    EXPECT_EQ(timeScale(), 1);
    frames(1);
    EXPECT_EQ(sceneName(), "ENV1");
    // The level was ENV1 before the restart too, so name and index alone do not prove a reload;
    // the closed pause panel does.
    EXPECT_EQ(engine.scene()->buildIndex, 4);
    EXPECT_FALSE(shown("/Dialogs/PausePanel"));  // a fresh copy of the level
    EXPECT_EQ(sounds, std::vector<std::string>{"audio.one-shot /HUD click"});
}

TEST_F(LevelLeaving, HomeClearsTheKindAndLoadsTheMenu) {
    open(Kind::Snake, 2);
    hud().dialogue.Failed();
    hud().dialogue.Btn_Main();
    EXPECT_EQ(timeScale(), 1);
    frames(1);
    EXPECT_EQ(sceneName(), "Home");
    for (const CreatureKind& k : creatureKinds()) EXPECT_EQ(get(k.modeKey), 0) << k.name;
    EXPECT_EQ(sounds, std::vector<std::string>{"audio.one-shot /HUD click"});
}

}  // namespace
}  // namespace colossal::test
