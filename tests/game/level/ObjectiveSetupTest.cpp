// The objective and HUD set-up at level start: every level of every kind from the one table, Free
// mode, and stored values outside their ranges.
#include <set>

#include "LevelFixture.h"

namespace colossal::test {
namespace {

struct Row {
    int level;
    int first, second, score;
    std::set<int> targets;   // HUD items shown
    bool check0, check1;     // the two objective groups
    std::set<int> leveling;  // radiation-signal groups shown
};

// clang-format off
const Row kRows[] = {
    {1,  2, 0, 50,  {0},    true,  false, {}},
    {2,  0, 2, 80,  {1},    false, true,  {}},
    {3,  2, 2, 100, {0, 1}, true,  true,  {}},
    {4,  1, 0, 120, {2},    true,  false, {0}},
    {5,  2, 0, 150, {2},    true,  false, {1}},
    {6,  0, 1, 200, {3},    false, true,  {2}},
    {7,  0, 2, 230, {3},    false, true,  {3}},
    {8,  1, 1, 250, {2, 3}, true,  true,  {0, 2}},
    {9,  1, 2, 270, {2, 3}, true,  true,  {4}},
    {10, 2, 2, 300, {2, 3}, true,  true,  {1, 3}},
};
// clang-format on

class ObjectiveSetup : public LevelScene {};

TEST_F(ObjectiveSetup, EveryKindAndLevelSetsUpItsRowOfTheOneTable) {
    for (const CreatureKind& kind : creatureKinds()) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(kind.name) + " level " + std::to_string(row.level));
            Globalscript::totalPoints = 7;  // counting levels reset it; target levels leave it
            Globalscript::points = 3;       // the controller's creation zeroes it
            open(kind.kind, row.level);
            const bool counting = row.level <= 3;

            EXPECT_EQ(Globalscript::totalTarget, row.first);
            EXPECT_EQ(Globalscript::totalTarget1, row.second);
            EXPECT_EQ(Globalscript::Scoretarget, row.score);
            EXPECT_EQ(Globalscript::totalPoints, counting ? 0 : 7);
            EXPECT_EQ(Globalscript::points, 0);
            EXPECT_EQ(text("/UI/Texts/FirstTarget"), row.first ? std::to_string(row.first) : "");
            EXPECT_EQ(text("/UI/Texts/SecondTarget"), row.second ? std::to_string(row.second) : "");
            EXPECT_EQ(text("/UI/Texts/ScoreTarget"), std::to_string(row.score));
            EXPECT_EQ(text("/UI/Texts/Points"), counting ? "0 / 0" : "0 / 7");
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(shown("/UI/Targets/T" + std::to_string(i)), row.targets.count(i) == 1)
                    << "targets " << i;
            EXPECT_EQ(shown("/UI/Checks/C0"), row.check0);
            EXPECT_EQ(shown("/UI/Checks/C1"), row.check1);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(shown("/Leveling/Group" + std::to_string(i)), row.leveling.count(i) == 1)
                    << "leveling " << i;
            EXPECT_EQ(shown("/UI/pointsBar"), counting);
            // The kind's own part of the scene is shown, and only it.
            EXPECT_TRUE(shown("/checkDinoSelection") == (kind.kind == Kind::Dino));
            EXPECT_TRUE(shown("/checkGorillaSelection") == (kind.kind == Kind::Gorilla));
            EXPECT_TRUE(shown("/checksnakeSelection") == (kind.kind == Kind::Snake));
        }
    }
}

TEST_F(ObjectiveSetup, TheKindOnlyChoosesTheLevelKey) {
    // Gorilla level 7 while the dino's level is 2: the gorilla's row, nothing of the dino's.
    set("CurrentLevel", 2);
    open(Kind::Gorilla, 7);
    EXPECT_EQ(Globalscript::totalTarget, 0);
    EXPECT_EQ(Globalscript::totalTarget1, 2);
    EXPECT_EQ(Globalscript::Scoretarget, 230);
    EXPECT_TRUE(shown("/Leveling/Group3"));
    EXPECT_EQ(text("/UI/Texts/Level"), "7");
}

TEST_F(ObjectiveSetup, EachKindGivesTheEnergyBarItsPictures) {
    const struct {
        Kind kind;
        const char *frame, *bar;
    } cases[] = {{Kind::Dino, "dino", "dino_bar"},
                 {Kind::Gorilla, "gorilla", "gorilla_bar"},
                 {Kind::Snake, "snake", "snake_bar"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(creatureKind(c.kind).name);
        open(c.kind, 5, /*challenge=*/false);  // in Free mode too
        EXPECT_EQ(find("/UI/StaminaBar")->getComponent<Image>()->sprite, c.frame);
        EXPECT_EQ(find("/UI/StaminaBar/HealthBar")->getComponent<Image>()->sprite, c.bar);
    }
}

TEST_F(ObjectiveSetup, FreeModeHidesTheObjectiveAndKeepsTheLastTargets) {
    open(Kind::Dino, 10);  // a Challenge level first: its targets stay in the play state
    load(Kind::Dino, 10, /*challenge=*/false);
    for (int i = 0; i < 5; ++i) find("/Leveling/Group" + std::to_string(i))->setActive(true);
    for (int i = 0; i < 4; ++i) find("/UI/Targets/T" + std::to_string(i))->setActive(true);
    frames(1);
    for (const char* p : {"/UI/StaminaBar", "/UI/levelingBar", "/UI/infoButton", "/UI/pointsBar",
                          "/UI/Checks/C0", "/UI/Checks/C1", "/UI/Targets/T2", "/UI/Targets/T3"})
        EXPECT_FALSE(shown(p)) << p;
    // Groups 1 and 3 and items 2 and 3 are hidden; the others keep what the scene gave them.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(shown("/Leveling/Group" + std::to_string(i)), i != 1 && i != 3) << i;
    EXPECT_TRUE(shown("/UI/Targets/T0") && shown("/UI/Targets/T1"));
    EXPECT_EQ(Globalscript::totalTarget, 2);
    EXPECT_EQ(Globalscript::totalTarget1, 2);
    EXPECT_EQ(Globalscript::Scoretarget, 300);
    EXPECT_EQ(text("/UI/Texts/ScoreTarget"), "");
    EXPECT_EQ(text("/UI/Texts/Points"), "");
    EXPECT_TRUE(services.screenKeptAwake());
}

TEST_F(ObjectiveSetup, StoredValuesOutsideTheirRangesSetNothing) {
    for (int level : {0, 11, 99, -3}) {
        SCOPED_TRACE(level);
        Globalscript::totalTarget = 5;
        Globalscript::totalTarget1 = 6;
        Globalscript::Scoretarget = 7;
        Globalscript::totalPoints = 8;
        open(Kind::Snake, level);
        EXPECT_EQ(Globalscript::totalTarget, 5);
        EXPECT_EQ(Globalscript::totalTarget1, 6);
        EXPECT_EQ(Globalscript::Scoretarget, 7);
        EXPECT_EQ(Globalscript::totalPoints, 8);
        EXPECT_TRUE(shown("/UI/pointsBar"));
        EXPECT_TRUE(shown("/UI/Checks/C0") && shown("/UI/Checks/C1"));
        EXPECT_EQ(text("/UI/Texts/ScoreTarget"), "");
    }
    // No kind key at 1: no kind part, no objective, and the level still runs.
    for (const CreatureKind& k : creatureKinds()) set(k.modeKey, 0);
    set(keys::kChallengeMode, 1);
    openAsIs();
    frames(10);
    EXPECT_FALSE(shown("/checkDinoSelection") || shown("/checkGorillaSelection") ||
                 shown("/checksnakeSelection"));
    EXPECT_EQ(Globalscript::Scoretarget, 7);
    EXPECT_EQ(Game_Dailogue::instance.get(), &hud());
}

}  // namespace
}  // namespace colossal::test
