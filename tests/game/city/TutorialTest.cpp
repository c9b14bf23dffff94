// The first-play tutorial's close (`message`) on the briefing fixture, by the tutorial's progress.
#include <gtest/gtest.h>

#include "BriefingFixture.h"

namespace colossal::test {
namespace {

// Opens the briefing at a chosen tutorial progress, closes the tutorial by a direct call or its OK
// button, and checks the stored progress, the panels and the controls. Closing swaps the tutorial
// for the mission card at each step tried, but the stored value moves only from 2 to 3.
struct MessageCase {
    int firsttime;
    int after;  // "firsttime" once `message` has run
};

using TutorialClose = BriefingRoom;

TEST_F(TutorialClose, MessageClosesTheTutorialAtAnyStepButOnlyAfterTheFirstAttackRecordsIt) {
    const MessageCase cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}};
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.firsttime);
        open(Kind::Gorilla, true, 2, c.firsttime);
        // As the creature leaves them mid-tutorial: the stick off, the demo kind's button unusable.
        find("/Canvas/Controls/Stick")->getComponent<Joystick>()->setEnabled(false);
        Object* attack = find("/Briefing/GorillaAttack");
        attack->setActive(true);
        attack->getComponent<Button>()->interactable = false;
        find("/Briefing/Tutorial")->setActive(true);

        briefing().message();

        EXPECT_EQ(prefs::get(keys::kFirstTime), c.after);
        EXPECT_FALSE(shown("/Briefing/Tutorial"));
        EXPECT_TRUE(shown("/Briefing/MissionCard"));
        EXPECT_TRUE(find("/Canvas/Controls/Stick")->getComponent<Joystick>()->enabled());
        EXPECT_TRUE(attack->getComponent<Button>()->interactable);
        // Here message() is the fixture's reader of the shown text, unlike briefing().message(),
        // which closes the tutorial.
        EXPECT_EQ(message(), "EAT 2 PEOPLE AND SCORE 80 POINTS.");
    }
}

TEST_F(TutorialClose, TheTutorialOkButtonCallsMessage) {
    open(Kind::Dino, true, 1, 2);
    find("/Briefing/Tutorial")->setActive(true);
    find("/Briefing/Tutorial/Guide")->setActive(true);
    click("/Briefing/Tutorial/Guide/Card/Ok");
    EXPECT_EQ(prefs::get(keys::kFirstTime), 3);
    EXPECT_FALSE(shown("/Briefing/Tutorial"));
    EXPECT_EQ(message(), "EAT 2 ANIMALS AND SCORE 50 POINTS.");
    click("/Briefing/MissionCard/Card/Go");
    EXPECT_FALSE(shown("/Briefing/MissionCard"));
}

TEST_F(TutorialClose, OnlyTheDemoKindsAttackButtonIsMadeUsableAgain) {
    open(Kind::Dino, true, 1, 2);
    // The demo mark moves from the dino to the snake after the room is open, so the button must be
    // chosen from the stored marks at closing time, not from the kind the room was opened with.
    prefs::set(creatureKind(Kind::Dino).demoKey, 0);
    prefs::set(creatureKind(Kind::Snake).demoKey, 1);
    // Both start unusable, so a button that is usable afterwards was changed by the close.
    for (const char* b : {"/Briefing/DinoAttack", "/Briefing/SnakeAttack"})
        find(b)->getComponent<Button>()->interactable = false;
    briefing().message();
    EXPECT_FALSE(find("/Briefing/DinoAttack")->getComponent<Button>()->interactable);
    EXPECT_TRUE(find("/Briefing/SnakeAttack")->getComponent<Button>()->interactable);
}

}  // namespace
}  // namespace colossal::test
