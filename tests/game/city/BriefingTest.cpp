// The mission briefing: the texts by mode and level for every kind, the typing one character each
// 0.1 s of game time, the start control, the panel or the tutorial at creation, and the second
// typing operation that shares the character index.
#include <gtest/gtest.h>

#include "BriefingFixture.h"

namespace colossal::test {
namespace {

struct TextCase {
    bool challenge;
    int level;
    const char* text;  // null: none
};

const TextCase kTexts[] = {
    {false, 1, "Go and Destroy the City."},
    {false, 6, "Go and Destroy the City."},
    {false, 0, "Go and Destroy the City."},
    {false, 12, "Go and Destroy the City."},
    {true, 1, "EAT 2 ANIMALS AND SCORE 50 POINTS."},
    {true, 2, "EAT 2 PEOPLE AND SCORE 80 POINTS."},
    {true, 3, "EAT 2 PEOPLE AND ANIMALS AND SCORE 100 POINTS."},
    {true, 4, "FIND AND DESTROY THE RADIATION SIGNAL BUS AND SCORE 120 POINTS."},
    {true, 5, "FIND AND DESTROY ANOTHER 2 RADIATION SIGNAL BUSES AND SCORE 150 POINTS."},
    {true, 6, "FIND AND DESTROY RADIATION SIGNAL BUILDING AND SCORE 200 POINTS."},
    {true, 7, "FIND AND DESTROY ANOTHER 2 RADIATION SIGNAL BUILDINGS AND SCORE 230 POINTS."},
    {true, 8, "DESTROY 1 RADIATION SIGNAL BUILDING AND 1 RADIATION SIGNAL BUS AND SCORE 250 POINTS."},
    {true, 9, "DESTROY 2 RADIATION SIGNAL BUILDINGS AND 1 RADIATION SIGNAL BUS AND SCORE 270 POINTS."},
    {true, 10, "DESTROY 2 RADIATION SIGNAL BUILDINGS AND 2 RADIATION SIGNAL BUSES AND SCORE 300 POINTS."},
    {true, 0, nullptr},
    {true, 11, nullptr},
};

using Briefing = BriefingRoom;

TEST_F(Briefing, EveryKindBriefsAndMessagesTheTextOfItsOwnLevelAndMode) {
    for (const CreatureKind& kind : creatureKinds()) {
        for (const TextCase& c : kTexts) {
            SCOPED_TRACE(std::string(kind.name) + (c.challenge ? " challenge " : " free ") +
                         std::to_string(c.level));
            open(&kind, c.challenge, c.level);  // the other kinds stand at level 7
            EXPECT_EQ(briefing().mission1, c.text ? c.text : "");
            untilSinceStart(0.1);
            EXPECT_EQ(typed(), c.text ? std::string(c.text, 1) : "");
            briefing().missionMessageTextMesh->text = "earlier";
            briefing().message();
            EXPECT_EQ(message(), c.text ? c.text : "earlier");  // no text: the field keeps what it had
        }
    }
}

TEST_F(Briefing, NoKindChosenTypesNothing) {
    open(nullptr, true, 1);
    untilSinceStart(2);
    EXPECT_EQ(briefing().mission1, "");
    EXPECT_EQ(typed(), "");
}

TEST_F(Briefing, ALevelFourTextOfSixtyThreeCharactersTakesSixPointThreeSeconds) {
    open(Kind::Dino, true, 4);
    const std::string full = briefing().mission1;
    ASSERT_EQ(full.size(), 63u);
    EXPECT_TRUE(shown("/Briefing/Panel"));
    EXPECT_EQ(typed(), "");
    untilSinceStart(0.1 - 1.0 / 60);
    EXPECT_EQ(typed(), "");
    untilSinceStart(0.1);
    EXPECT_EQ(typed(), "F");
    untilSinceStart(1.0);
    EXPECT_EQ(typed(), full.substr(0, 10));
    untilSinceStart(6.2);
    EXPECT_EQ(typed(), full.substr(0, 62));
    EXPECT_FALSE(briefing().isMissionTyping);
    untilSinceStart(6.3);
    EXPECT_EQ(typed(), full);
    untilSinceStart(6.4);  // the next step finds it complete
    EXPECT_TRUE(briefing().isMissionTyping);
    untilSinceStart(12);
    EXPECT_EQ(typed(), full);
    EXPECT_EQ(briefing().l, 63);
}

TEST_F(Briefing, NothingIsTypedWhileGameTimeStandsStill) {
    open(Kind::Gorilla, true, 4);
    engine.setTimeScale(0);
    frames(120);
    EXPECT_EQ(typed(), "");
    engine.setTimeScale(1);
    frames(6);
    EXPECT_EQ(typed(), "F");
}

TEST_F(Briefing, TheStartControlClosesThePanelAndStopsTheTypingForGood) {
    open(Kind::Dino, true, 4);
    EXPECT_FALSE(shown("/Canvas/Controls"));
    untilSinceStart(1.0);
    click("/Briefing/Panel/Card/Start");
    EXPECT_FALSE(shown("/Briefing/Panel"));
    EXPECT_TRUE(shown("/Canvas/Controls"));
    EXPECT_FALSE(briefing().isMissionTyping);
    untilSinceStart(10);
    EXPECT_EQ(typed(), briefing().mission1.substr(0, 10));
}

TEST_F(Briefing, ASnakeOnLevelTwoReadsTheSameTextTypedAndAsAMessage) {
    open(Kind::Snake, true, 2);
    untilSinceStart(4);
    EXPECT_EQ(typed(), "EAT 2 PEOPLE AND SCORE 80 POINTS.");
    briefing().message();
    EXPECT_EQ(message(), "EAT 2 PEOPLE AND SCORE 80 POINTS.");
}

struct CreationCase {
    int firsttime;
    bool panel, controls, tutorial;
};

TEST_F(Briefing, TheFirstLevelEverOpensTheTutorialInsteadOfThePanel) {
    const CreationCase cases[] = {
        {0, false, true, true}, {1, true, false, false}, {2, true, false, false}, {3, true, false, false}};
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.firsttime);
        open(Kind::Dino, true, 1, c.firsttime);
        EXPECT_EQ(shown("/Briefing/Panel"), c.panel);
        EXPECT_EQ(shown("/Canvas/Controls"), c.controls);
        EXPECT_EQ(shown("/Briefing/Tutorial"), c.tutorial);
        EXPECT_EQ(shown("/Briefing/Tutorial/StickHint"), true);  // note and arrow live in the tutorial
        EXPECT_EQ(shown("/Briefing/Tutorial/StickArrow"), true);
        // The briefing is typed either way, into the panel.
        untilSinceStart(0.1);
        EXPECT_EQ(typed(), "E");
    }
}

TEST_F(Briefing, StartingOnTheFirstLevelEverOnlyShowsTheControls) {
    open(Kind::Dino, true, 1, 0);
    untilSinceStart(0.5);
    briefing().startMission();
    EXPECT_TRUE(shown("/Canvas/Controls"));
    untilSinceStart(1.0);
    EXPECT_EQ(typed().size(), 10u);  // the typing goes on behind the closed panel
}

TEST_F(Briefing, TheSecondTypingOperationTypesItsOwnTextOnTheSharedIndex) {
    const std::string mission2 = "Criminal is Breaking Out his Gang Members";
    open(Kind::Dino, true, 0);  // no text of the level
    briefing().StartMissionMessage();
    untilSinceStart(0.1);
    EXPECT_EQ(typed(), "C");
    untilSinceStart(4.1);
    EXPECT_EQ(typed(), mission2);
    untilSinceStart(4.2);
    EXPECT_TRUE(briefing().isMissionTyping);

    // After a level text the index is past most of it: only the tail is typed.
    open(Kind::Dino, true, 1);
    untilSinceStart(3.5);
    ASSERT_EQ(typed(), "EAT 2 ANIMALS AND SCORE 50 POINTS.");
    briefing().StartMissionMessage();
    untilSinceStart(5);
    EXPECT_EQ(typed(), "EAT 2 ANIMALS AND SCORE 50 POINTS." + mission2.substr(34));
}

TEST_F(Briefing, TheSecondTypingOperationRunsBesideAnEarlierOne) {
    open(Kind::Dino, true, 4);
    untilSinceStart(0.5);
    briefing().StartMissionMessage();  // does not stop the level's typing: two characters a step now
    untilSinceStart(1.0);
    EXPECT_EQ(briefing().l, 15);
}

}  // namespace
}  // namespace colossal::test
