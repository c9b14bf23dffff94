// The three checks that decide a Challenge level's success: the count check after a meal, the score
// check every frame, the target check after a mission target; and the completion they schedule.
#include "LevelFixture.h"
#include "level/Objectives.h"

namespace colossal::test {
namespace {

class ObjectiveChecks : public LevelScene {
protected:
    float energy() { return hud().dialogue.HealthBar->fillAmount(); }
    // The five HUD controls that a success, a pause and a failure hide.
    bool controlsShown() {
        // True while at least one of the five is visible, so expecting false proves that all five
        // are hidden, while expecting true rules out a complete hide and nothing more.
        bool any = false;
        for (const char* p :
             {"/UI/CameraButton", "/UI/Controls", "/UI/ScoreBar", "/UI/PauseButton", "/UI/StaminaBar"})
            any = any || shown(p);
        return any;
    }
    bool completed() { return shown("/Dialogs/CompletePanel"); }
};

// One row per count check. The met flag is both the return value and what checkTarget must hold
// afterwards, and an empty text means the check wrote no count to the HUD.
struct CountCase {
    int level;
    int animals, people;  // counted before the check
    bool met;
    int animalsAfter, peopleAfter;
    float energyAfter;  // from 0.5
    const char *animalsText, *peopleText;
};

// clang-format off
const CountCase kCountCases[] = {
    {1, 1, 0, false, 1, 0, 0.7f, "", ""},
    {1, 2, 0, true,  2, 0, 0.7f, "2", ""},
    {1, 3, 5, true,  2, 5, 0.7f, "2", ""},   // a third animal keeps the count at the target
    {2, 4, 1, false, 4, 1, 0.7f, "", ""},
    {2, 0, 2, true,  0, 2, 0.7f, "", "2"},
    {2, 1, 6, true,  1, 2, 0.7f, "", "2"},
    {3, 2, 1, false, 2, 1, 0.6f, "", ""},
    {3, 1, 4, false, 1, 4, 0.6f, "", ""},
    {3, 3, 2, true,  2, 2, 0.6f, "2", "2"},
    {4, 9, 9, false, 9, 9, 0.5f, "", ""},    // target levels: the meal handler refills, not this check
    {10, 9, 9, false, 9, 9, 0.5f, "", ""},
};
// clang-format on

TEST_F(ObjectiveChecks, CountCheckRowsClampAtTheTarget) {
    // Each row reopens the level, so the energy gained in one row does not carry into the next.
    // Levels 1 and 2 add 0.2 to the 0.5, level 3 adds 0.1 and the target levels add nothing,
    // whether or not the row is met.
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.animals) + " animals, " +
                     std::to_string(c.people) + " people");
        open(Kind::Dino, c.level);
        Globalscript::animalsCount = c.animals;
        Globalscript::pedestriansCount = c.people;
        // The flag is static, so a met row would leave it true and hide a failure to set it, or a
        // wrong set, in the next row.
        Game_Dailogue::checkTarget = false;
        // Clamping depends on success. On level 3, 3 animals and 2 people are met and the animals
        // drop to 2, but 1 animal and 4 people are not met and the 4 stays.
        EXPECT_EQ(applyCountCheck(c.level, &hud()), c.met);
        EXPECT_EQ(Game_Dailogue::checkTarget, c.met);
        EXPECT_EQ(Globalscript::animalsCount, c.animalsAfter);
        EXPECT_EQ(Globalscript::pedestriansCount, c.peopleAfter);
        EXPECT_FLOAT_EQ(energy(), c.energyAfter);
        EXPECT_EQ(text("/UI/Texts/Animals"), c.animalsText);
        EXPECT_EQ(text("/UI/Texts/People"), c.peopleText);
    }
}

TEST_F(ObjectiveChecks, CountCheckWithoutTheHudStillCountsAndTheBarStopsAtFull) {
    open(Kind::Gorilla, 1);
    Globalscript::animalsCount = 4;
    // Without a HUD the clamp from 4 to 2 and the flag still happen; the text and the energy bar
    // are the parts that need it.
    EXPECT_TRUE(applyCountCheck(1, nullptr));
    EXPECT_EQ(Globalscript::animalsCount, 2);
    EXPECT_TRUE(Game_Dailogue::checkTarget);
    EXPECT_EQ(text("/UI/Texts/Animals"), "");
    EXPECT_FLOAT_EQ(energy(), 0.5f);
    // The gain of 0.2 would bring the bar to 1.15, so a reading of 1.0 shows the cap.
    hud().dialogue.HealthBar->setFillAmount(0.95f);
    applyCountCheck(2, &hud());
    EXPECT_FLOAT_EQ(energy(), 1.0f);
}

TEST_F(ObjectiveChecks, ScoreCheckRunsEveryFrameUntilThePointsArriveLater) {
    // Index 1 rather than the first creature, so an effect shown on a fixed first entry would fail
    // the two Success expectations below.
    DinoSelection::playerSelectionIndex = 1;
    open(Kind::Dino, 1);
    set(keys::kSuccessScore, 50);
    Globalscript::animalsCount = 2;
    Globalscript::Score = 40;
    applyCountCheck(1, &hud());
    ASSERT_TRUE(Game_Dailogue::checkTarget);
    seconds(2);
    EXPECT_TRUE(Game_Dailogue::checkTarget);
    EXPECT_TRUE(controlsShown());
    // Just under the 50 points: the score is compared as a fraction, not rounded up, and reaching
    // exactly 50 is enough.
    Globalscript::Score = 49.9f;
    frames(1);
    EXPECT_TRUE(Game_Dailogue::checkTarget);
    Globalscript::Score = 50;
    frames(1);
    // Success consumes the flag at once, while the completion itself waits in the handler's
    // scheduled "success" call.
    EXPECT_FALSE(Game_Dailogue::checkTarget);
    EXPECT_FALSE(controlsShown());
    EXPECT_TRUE(shown("/checkDinoSelection/Creatures/Dino1/Success"));
    EXPECT_FALSE(shown("/checkDinoSelection/Creatures/Dino0/Success"));
    EXPECT_TRUE(handler().isInvoking("success"));
    // The two waits bracket the delay of 3 seconds: nothing at about 2.9, the panel by about 3.1.
    seconds(2.9);
    EXPECT_FALSE(completed());
    seconds(0.2);
    EXPECT_TRUE(completed());
    EXPECT_EQ(timeScale(), 0);
}

TEST_F(ObjectiveChecks, ScoreCheckOfLevelThreeWaitsForTheSecondPerson) {
    open(Kind::Snake, 3);
    set(keys::kSuccessScore, 100);
    // The score is already past its 100, so the missing second person is the one thing holding the
    // level back.
    Globalscript::Score = 120;
    Globalscript::animalsCount = 2;
    Globalscript::pedestriansCount = 1;
    applyCountCheck(3, &hud());
    frames(1);
    EXPECT_FALSE(handler().isInvoking("success"));
    Globalscript::pedestriansCount = 2;
    applyCountCheck(3, &hud());
    frames(1);
    EXPECT_TRUE(handler().isInvoking("success"));
    EXPECT_TRUE(shown("/checksnakeSelection/Creatures/Snake0/Success"));
}

TEST_F(ObjectiveChecks, ScoreCheckNeedsChallengeMode) {
    open(Kind::Dino, 1, /*challenge=*/false);
    set(keys::kSuccessScore, 50);
    Globalscript::Score = 500;
    // The flag is forced and the score is ten times what is needed, which leaves the mode as the
    // sole reason for no success.
    Game_Dailogue::checkTarget = true;
    seconds(5);
    EXPECT_TRUE(Game_Dailogue::checkTarget);
    EXPECT_FALSE(handler().isInvoking("success"));
    EXPECT_FALSE(completed());
}

struct TargetCase {
    int level, buses, buildings;
    bool succeeds;
};

TEST_F(ObjectiveChecks, TargetCheckTreatsATargetOfZeroAsMet) {
    const TargetCase cases[] = {
        {4, 0, 0, false}, {4, 1, 0, true},  {6, 0, 1, true}, {6, 3, 0, false},  {8, 1, 0, false},
        {8, 1, 1, true},  {9, 1, 1, false}, {9, 1, 2, true}, {10, 2, 1, false}, {10, 2, 2, true},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ": " + std::to_string(c.buses) + " buses, " +
                     std::to_string(c.buildings) + " buildings");
        open(Kind::Gorilla, c.level);
        Globalscript::busesCount = c.buses;
        Globalscript::buildingsCount = c.buildings;
        // This path schedules "Complete" on the HUD, unlike the score check, which schedules
        // "success" on the handler. The controls and the creature's effect change immediately,
        // before the completion.
        hud().dialogue.checkSuccess();
        EXPECT_EQ(hud().isInvoking("Complete"), c.succeeds);
        EXPECT_EQ(controlsShown(), !c.succeeds);
        EXPECT_EQ(shown("/checkGorillaSelection/Creatures/Gorilla0/Success"), c.succeeds);
    }
}

TEST_F(ObjectiveChecks, CompletionComesThreeSecondsOfGameTimeLaterAndAPauseDelaysIt) {
    open(Kind::Dino, 4);
    Globalscript::busesCount = 1;
    hud().dialogue.checkSuccess();
    seconds(1);
    hud().dialogue.DailoguePause();
    seconds(10);  // real time passes, game time stands still
    EXPECT_FALSE(completed());
    hud().dialogue.Resume_btn();
    // One second ran before the pause, so this makes 2.9 seconds of game time; the next 0.2
    // crosses the 3 seconds.
    seconds(1.9);
    EXPECT_FALSE(completed());
    seconds(0.2);
    EXPECT_TRUE(completed());
}

TEST_F(ObjectiveChecks, TheSelectedCreatureMissingSkipsOnlyItsEffect) {
    DinoSelection::playerSelectionIndex = 7;  // past the list
    open(Kind::Dino, 4);
    Globalscript::busesCount = 1;
    hud().dialogue.checkSuccess();
    EXPECT_TRUE(hud().isInvoking("Complete"));
    seconds(3.1);
    EXPECT_TRUE(completed());
}

// A level completes once: further qualifying checks, before or after the completion, schedule
// nothing, so the coins are paid once.
TEST_F(ObjectiveChecks, ALevelCompletesOnce) {
    set(keys::kScore, 1000);
    open(Kind::Dino, 5);
    Globalscript::Score = 30;
    Globalscript::busesCount = 2;
    hud().dialogue.checkSuccess();
    frames(1);
    hud().dialogue.checkSuccess();  // a third bus, within the 3 s
    Globalscript::animalsCount = 2;
    // Animals at 2 and a score of 30 against 10 would satisfy the score check, so the completion
    // already pending must be what stops it.
    Game_Dailogue::checkTarget = true;  // and a score check that qualifies too
    set(keys::kSuccessScore, 10);
    frames(1);
    EXPECT_FALSE(handler().isInvoking("success"));
    seconds(3.1);
    EXPECT_TRUE(completed());
    // The stored 1000 plus the level's score of 30. A second payment would show here as a higher
    // total.
    EXPECT_EQ(get(keys::kScore), 1030);
    hud().dialogue.checkSuccess();
    EXPECT_FALSE(hud().isInvoking("Complete"));
    // Calling the completion directly bypasses the checks, so it must itself refuse to pay again.
    hud().dialogue.Complete();
    EXPECT_EQ(get(keys::kScore), 1030);
}

}  // namespace
}  // namespace colossal::test
