// How the level finds the selected creature through the published setup of a kind.
#include <gtest/gtest.h>

#include "TestLevelSetup.h"
#include "platform/core/Engine.h"
#include "state/CreatureKind.h"

namespace colossal::test {
namespace {

// Builds a bare scene with one published Gorilla setup and two creatures, then asks the static
// LevelSetup lookups for the selected one. The lookup goes from kind to setup, and from there to
// the Players entry at that kind's selection index. A missing setup, an index out of range or a
// destroyed creature must each give null.
class SelectedCreature : public ::testing::Test {
protected:
    SelectedCreature() {
        auto scene = std::make_unique<Scene>("T");
        Object* setupObject = scene->createObject("Setup");
        for (const char* n : {"A", "B"}) creatures.push_back(scene->createObject(n));
        setup = setupObject->addComponent<TestLevelSetup>();
        setup->kind = static_cast<int>(Kind::Gorilla);
        for (Object* o : creatures) setup->Players.emplace_back(o);
        engine.openScene(std::move(scene));
    }
    // The selection index lives outside this fixture and outlasts its engine, so it goes back to 0
    // for later tests.
    ~SelectedCreature() override { creatureKind(Kind::Gorilla).playerSelectionIndex = 0; }
    Engine engine;
    TestLevelSetup* setup = nullptr;
    std::vector<Object*> creatures;
};

TEST_F(SelectedCreature, IsTheKindsPlayersEntryAtItsSelectionIndex) {
    EXPECT_EQ(LevelSetup::instanceFor(Kind::Gorilla), setup);
    EXPECT_EQ(LevelSetup::instanceFor(Kind::Dino), nullptr);
    creatureKind(Kind::Gorilla).playerSelectionIndex = 1;
    EXPECT_EQ(LevelSetup::selectedCreature(Kind::Gorilla), creatures[1]);
    EXPECT_EQ(LevelSetup::selectedCreature(Kind::Snake), nullptr);
}

TEST_F(SelectedCreature, AnIndexOutsideTheListOrAnEmptyEntryGivesNone) {
    for (int i : {-1, 2, 40}) {
        creatureKind(Kind::Gorilla).playerSelectionIndex = i;
        EXPECT_EQ(LevelSetup::selectedCreature(Kind::Gorilla), nullptr) << i;
    }
    // Index 0 is within the list, so the null below comes from the destroyed creature and not from
    // the range check. The frame lets the destruction take effect first.
    creatureKind(Kind::Gorilla).playerSelectionIndex = 0;
    Component::destroy(creatures[0]);
    engine.frame(1.0 / 60);
    EXPECT_EQ(LevelSetup::selectedCreature(Kind::Gorilla), nullptr);
}

TEST_F(SelectedCreature, ASetupWhoseLevelEndedReadsAbsent) {
    // From here on setup and creatures point into a scene that has ended; only the static lookups
    // may be used.
    engine.openScene(std::make_unique<Scene>("Next"));
    EXPECT_EQ(LevelSetup::instanceFor(Kind::Gorilla), nullptr);
    EXPECT_EQ(LevelSetup::selectedCreature(Kind::Gorilla), nullptr);
}

}  // namespace
}  // namespace colossal::test
