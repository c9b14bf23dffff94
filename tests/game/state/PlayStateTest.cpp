// The play state: the level-start resets, the points rounded every frame, and the statics that the
// console and the scenes reach by their class names.
#include <climits>
#include <limits>

#include "../level/LevelFixture.h"

namespace colossal::test {
namespace {

// Adds nothing to LevelScene; it gives these tests a suite name of their own.
class PlayState : public LevelScene {};

TEST_F(PlayState, LevelStartResetsPointsAndFlagButNotTheCounters) {
    // Leftovers from an earlier level: statics outlive a scene, so whatever the level start does
    // not clear is still there after open().
    Globalscript::Score = 88.5f;
    GameHandler::currentscore = 88;
    Game_Dailogue::checkTarget = true;
    Globalscript::animalsCount = 3;
    Globalscript::busesCount = 1;
    open(Kind::Dino, 2);
    EXPECT_EQ(Globalscript::Score, 0);
    EXPECT_EQ(GameHandler::currentscore, 0);
    EXPECT_FALSE(Game_Dailogue::checkTarget);
    EXPECT_EQ(Globalscript::animalsCount, 3);  // the creature's attack component resets those
    EXPECT_EQ(Globalscript::busesCount, 1);
    EXPECT_EQ(Game_Dailogue::instance.get(), &hud());  // the HUD publishes itself, the GameHandler never
}

TEST_F(PlayState, PointsAreRoundedDownEveryFrame) {
    // The level is opened once; each row then only changes the points and runs one frame, as both
    // the rounded value and the text are refreshed by a frame.
    open(Kind::Dino, 2);
    const struct {
        float points;
        int shown;
    } cases[] = {{12.9f, 12},   {3.5f + 3.5f, 7},   {0.99f, 0},         {137.5f, 137},
                 {-0.5f, -1},   {2147483600.0f, INT_MAX}, {3e38f, INT_MAX}, {-3e38f, INT_MIN},
                 {std::numeric_limits<float>::infinity(), INT_MAX}};  // past int: held, not undefined
    // Down means towards minus infinity: -0.5 gives -1, where a plain cast to int would give 0.
    // 2147483600 has no float of its own and becomes 2147483648, one more than INT_MAX, so it must
    // be held at the limit before it is converted.
    for (const auto& c : cases) {
        Globalscript::Score = c.points;
        frames(1);
        EXPECT_EQ(GameHandler::currentscore, c.shown) << c.points;
        EXPECT_EQ(text("/UI/Texts/Score"), std::to_string(c.shown));
    }
}

TEST_F(PlayState, TheLevelShownIsTheCurrentKindsOwn) {
    set("CurrentLevel", 9);
    // The gorilla's own level is 4 while the "CurrentLevel" entry says 9, so reading the wrong
    // entry would show up in the text.
    open(Kind::Gorilla, 4);
    EXPECT_EQ(text("/UI/Texts/Level"), "4");
}

TEST_F(PlayState, AGameHandlerAloneNeitherPublishesNorSetsUpObjectives) {
    set(keys::kDinoMode, 1);
    set(keys::kChallengeMode, 1);
    set("CurrentLevel", 4);
    // Made by hand because open() would bring the HUD along, and the HUD is what publishes the
    // instance.
    auto scene = std::make_unique<Scene>("Bare");
    scene->createObject("GameHandler")->addComponent<GameHandler>();
    engine.openScene(std::move(scene));
    frames(2);
    // The mode and challenge entries set above would call for objectives, yet without a HUD both
    // targets stay at 0.
    EXPECT_FALSE(Game_Dailogue::instance);
    EXPECT_EQ(Globalscript::totalTarget, 0);
    EXPECT_EQ(Globalscript::Scoretarget, 0);
}

TEST_F(PlayState, TheHudInstanceReadsAbsentOnceItsLevelHasEnded) {
    open(Kind::Dino, 1);
    // Makes sure the instance was there at first; otherwise the check after the switch would pass
    // without proving anything.
    ASSERT_TRUE(Game_Dailogue::instance);
    // Replacing the scene ends the level and its HUD with it. The static is not cleared by the
    // test: it has to read as absent by itself.
    engine.openScene(std::make_unique<Scene>("Menu"));
    EXPECT_FALSE(Game_Dailogue::instance);
}

// The statics are reached by class and name, as the console and the other screens do.
TEST(PlayStateStatics, RegisteredUnderTheirClassNames) {
    // Looked up as strings, so the compiler cannot catch a renamed or unregistered static; this
    // table does.
    const struct {
        const char *type, *name;
    } statics[] = {
        {"Globalscript", "Score"},
        {"Globalscript", "pedestriansCount"},
        {"Globalscript", "animalsCount"},
        {"Globalscript", "busesCount"},
        {"Globalscript", "buildingsCount"},
        {"Globalscript", "totalTarget"},
        {"Globalscript", "totalTarget1"},
        {"Globalscript", "Scoretarget"},
        {"Globalscript", "points"},
        {"Globalscript", "totalPoints"},
        {"Globalscript", "checkMovement"},
        {"GameHandler", "currentscore"},
        {"Game_Dailogue", "instance"},
        {"Game_Dailogue", "checkTarget"},
        {"DinoSelection", "playerSelectionIndex"},
        {"DinoSelection", "checkAnimal"},
        {"gorillaSelection", "playerSelectionIndex"},
        {"gorillaSelection", "checkAnimal"},
        {"snakeSelection", "playerSelectionIndex"},
        {"snakeSelection", "checkAnimal"},
        {"MainScene", "score"},
    };
    for (const auto& s : statics) {
        const TypeInfo* t = Registry::find(s.type);
        // Must stop the test on null, since the next line calls through the pointer.
        ASSERT_NE(t, nullptr) << s.type;
        EXPECT_NE(t->findStatic(s.name), nullptr) << s.type << "." << s.name;
    }
}

// Compares addresses first, to show that the class static and the table entry are one variable,
// then writes through the registry and reads the table.
TEST(PlayStateStatics, EachCarouselsStaticsAreItsKindsEntryOfTheTable) {
    const struct {
        const char* type;
        Kind kind;
        int* index;
        int* offer;
    } carousels[] = {
        {"DinoSelection", Kind::Dino, &DinoSelection::playerSelectionIndex, &DinoSelection::checkAnimal},
        {"gorillaSelection", Kind::Gorilla, &gorillaSelection::playerSelectionIndex,
         &gorillaSelection::checkAnimal},
        {"snakeSelection", Kind::Snake, &snakeSelection::playerSelectionIndex, &snakeSelection::checkAnimal},
    };
    // Goes up before each write so that no two statics get the same number: Dino 4 and 5, Gorilla
    // 6 and 7, Snake 8 and 9. After a row's two writes the index therefore holds value - 1 and the
    // offer holds value.
    int value = 3;
    for (const auto& c : carousels) {
        SCOPED_TRACE(c.type);
        const CreatureKind& k = creatureKind(c.kind);
        EXPECT_EQ(c.index, &k.playerSelectionIndex);
        EXPECT_EQ(c.offer, &k.checkAnimal);
        EXPECT_EQ(k.selectionClass, std::string(c.type));
        Registry::find(c.type)->findStatic("playerSelectionIndex")->set(++value);
        Registry::find(c.type)->findStatic("checkAnimal")->set(++value);
        EXPECT_EQ(k.playerSelectionIndex, value - 1);
        EXPECT_EQ(k.checkAnimal, value);
    }
    // 4 against 8: the later rows did not write over the first one.
    EXPECT_NE(DinoSelection::playerSelectionIndex, snakeSelection::playerSelectionIndex);
    // These statics outlive the test, so the numbers written above must not reach the tests that
    // run after it.
    resetPlayState();
}

}  // namespace
}  // namespace colossal::test
