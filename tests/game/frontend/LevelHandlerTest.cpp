/*
 * Drives the level-selection screen through its public methods and reads back what the player
 * would see. A test writes the mode, city and level keys first, then loads the scene, because the
 * screen takes its index, locks and free-mode flag from storage when it opens. Browsing changes
 * which of the ten entries and which pair of buttons are shown; starting a level stores its keys,
 * shows the loading panel and switches scene some frames later. Several checks therefore run
 * frames before they look at the scene name. Object states are gathered into strings of 0 and 1,
 * so one comparison covers a whole row.
 */
#include <cmath>

#include "../../TestRegistry.h"
#include "FrontendFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace colossal::test {

// Records a bar's fill amount late in every frame, after the loading routine has run.
class LateFillProbe : public Component {
public:
    // Both members are set by the test after the component is added; until then lateUpdate records
    // nothing. The vector belongs to the test and must outlive the scene that holds the probe.
    Ref<Image> bar;
    std::vector<float>* fills = nullptr;
    void lateUpdate() override {
        if (bar && fills) fills->push_back(bar->fillAmount());
    }
    static void describe(Describe<LateFillProbe>&) {}
};

namespace {

// The level-selection fixture scene ("LevelHandler", build index 3) opened for one kind and city.
class LevelSelection : public FrontendScene {
protected:
    // A negative lock or current leaves that key unwritten, which is how a first visit is set up.
    // The keys must be stored before load(3), since opening the scene reads them. The two city
    // keys are written as opposites, so one city is selected.
    void open(Kind kind, int lock, int current, bool env1 = true) {
        for (const CreatureKind& k : creatureKinds()) set(k.modeKey, k.kind == kind ? 1 : 0);
        set(keys::kEnv1, env1 ? 1 : 0);
        set(keys::kEnv2, env1 ? 0 : 1);
        if (lock >= 0) set(creatureKind(kind).levelLockKey, lock);
        if (current >= 0) set(creatureKind(kind).currentLevelKey, current);
        load(3);
        frames(1);
    }
    void open(int lock, int current, bool env1 = true) { open(Kind::Dino, lock, current, env1); }
    LevelHandler& screen() { return at<LevelHandler>("/DinoLevels"); }
    static std::string entry(int level) { return "/DinoLevels/Levels/L" + std::to_string(level); }
    // Character i - 1 stands for level i, so "0001000000" means that only level 4 is in view.
    std::string entriesShown() {
        std::string s;
        for (int i = 1; i <= 10; ++i) s += shown(entry(i)) ? '1' : '0';
        return s;
    }
    // A 1 is a visible lock, hence a closed level: with four levels open the result is
    // "0000111111".
    std::string locksShown() {
        std::string s;
        for (int i = 1; i <= 10; ++i) s += shown(entry(i) + "/Lock") ? '1' : '0';
        return s;
    }
    // An open level shows B0 and B1, giving "1100"; a locked one shows B2 and B3, giving "0011".
    std::string buttons() {
        std::string s;
        for (int i = 0; i < 4; ++i) s += shown("/DinoLevels/B" + std::to_string(i)) ? '1' : '0';
        return s;
    }
    float bar() { return at<Image>("/DinoLevels/Loading/Bar").fillAmount(); }
};

TEST_F(LevelSelection, FirstVisitOpensLevelOneAndStoresTheDefaults) {
    set(keys::kScore, 321);
    // Neither key is written here, so the two values of 1 read back below were stored by the
    // screen itself.
    open(-1, -1);
    EXPECT_EQ(screen().index, 0);
    EXPECT_EQ(entriesShown(), "1000000000");
    EXPECT_EQ(get("LevelLock"), 1);
    EXPECT_EQ(get("CurrentLevel"), 1);
    EXPECT_EQ(locksShown(), "0111111111");
    EXPECT_FALSE(LevelHandler::checkFreeMode);
    EXPECT_FALSE(at<Button>("/DinoLevels/Free").interactable);
    EXPECT_TRUE(shown("/DinoLevels/Free/Lock"));
    EXPECT_EQ(at<Text>("/DinoLevels/Coins").text, "321");
    EXPECT_EQ(MainScene::score, 321);
}

TEST_F(LevelSelection, TheLevelInViewAndTheOpenLocksFollowTheStoredKeys) {
    struct Case {
        Kind kind;
        int lock, current;
        int index;
        std::string locks;
        bool free;
    };
    // The index is the stored current level minus one, and the first `lock` entries have no lock:
    // {4, 3} gives index 2 and "0000111111". With a lock of 0 that subtraction is missing, so 5
    // stays 5, while level 1 still shows as open. Free mode needs all ten levels.
    const Case cases[] = {
        {Kind::Dino, 4, 3, 2, "0000111111", false},
        {Kind::Dino, 9, 9, 8, "0000000001", false},
        {Kind::Dino, 10, 7, 6, "0000000000", true},
        {Kind::Dino, 0, 5, 5, "0111111111", false},  // a lock of 0 leaves the current level as the index
        {Kind::Gorilla, 6, 2, 1, "0000001111", false},
        {Kind::Snake, 10, 10, 9, "0000000000", true},
    };
    for (const Case& c : cases) {
        resetFrontendStatics();
        // Puts the level keys of every kind back to 1, so values from an earlier row cannot
        // influence this one; open() then overwrites those of the kind under test.
        for (const CreatureKind& k : creatureKinds()) {
            set(k.levelLockKey, 1);
            set(k.currentLevelKey, 1);
        }
        open(c.kind, c.lock, c.current);
        const std::string panel = c.kind == Kind::Dino      ? "/DinoLevels"
                                  : c.kind == Kind::Gorilla ? "/GorillaLevels"
                                                            : "/SnakeLevels";
        std::string locks;
        for (int i = 1; i <= 10; ++i)
            locks += shown(panel + "/Levels/L" + std::to_string(i) + "/Lock") ? '1' : '0';
        const std::string where = panel + " lock " + std::to_string(c.lock);
        EXPECT_EQ(locks, c.locks) << where;
        EXPECT_TRUE(shown(panel + "/Levels/L" + std::to_string(c.index + 1))) << where;
        EXPECT_EQ(at<Button>(panel + "/Free").interactable, c.free) << where;
        EXPECT_EQ(shown(panel + "/Free/Lock"), !c.free) << where;
        const bool checkFree = c.kind == Kind::Dino      ? LevelHandler::checkFreeMode
                               : c.kind == Kind::Gorilla ? LevelHandler_Two::checkFreeMode
                                                         : LevelHandler_Three::checkFreeMode;
        EXPECT_EQ(checkFree, c.free) << where;
        // The camera travels to its place over time, so its position is read only after the move
        // has had a little more than a second.
        seconds(1.05);
        EXPECT_NEAR(find("/Rig/Cam")->transform().localPosition().x, c.index * 5, 1e-3) << where;
        // The camera turns 36 degrees and moves 5 units per level: index 8 means x = 40 and 288
        // degrees. Adding 360 before fmod brings an angle reported as -72 to the same 288.
        EXPECT_NEAR(std::fmod(find("/Rig/Cam")->transform().localEulerAngles().y + 360.0f, 360.0f),
                    c.index * 36, 1e-2)
            << where;
    }
}

TEST_F(LevelSelection, BrowsingWrapsAndShowsTheControlsOfOpenAndLockedLevels) {
    // Levels 1 to 3 are open. The walk is index 0, left to 9, right to 0, then 1, 2 and 3, so it
    // crosses the end of the list both ways and stops on the first locked level. That is one left
    // and four right clicks, the five counted at the end.
    open(3, 1);
    screen().ClickLeft();
    EXPECT_EQ(screen().index, 9);
    EXPECT_EQ(entriesShown(), "0000000001");
    EXPECT_EQ(buttons(), "0011");
    screen().ClickRight();
    EXPECT_EQ(screen().index, 0);
    EXPECT_EQ(entriesShown(), "1000000000");
    EXPECT_EQ(buttons(), "1100");
    screen().ClickRight();
    screen().ClickRight();
    EXPECT_EQ(buttons(), "1100");
    screen().ClickRight();  // level 4, locked
    EXPECT_EQ(buttons(), "0011");
    EXPECT_EQ(clicksOn("/DinoLevels"), 5);
}

TEST_F(LevelSelection, TheLockedControlJumpsToTheHighestOpenLevel) {
    // With four levels open the jump must land on index 3, wherever browsing had stopped; here it
    // starts from level 10.
    open(4, 1);
    screen().ClickLeft();
    screen().unlockSelectButton();
    EXPECT_EQ(screen().index, 3);
    EXPECT_EQ(entriesShown(), "0001000000");
    EXPECT_EQ(buttons(), "1100");
}

TEST_F(LevelSelection, PlayStartsOnlyOpenLevelsButAlwaysStoresTheScoreTarget) {
    open(2, 1);
    screen().ClickRight();
    screen().ClickRight();  // level 3, locked
    screen().playButton();
    // Level 3 has the target 100. It is stored even though the start is refused, while the current
    // level keeps its old value of 1.
    EXPECT_EQ(get(keys::kSuccessScore), 100);
    EXPECT_FALSE(screen().pressed);
    EXPECT_FALSE(shown("/DinoLevels/Loading"));
    EXPECT_EQ(get("CurrentLevel"), 1);
    frames(5);
    EXPECT_EQ(sceneName(), "LevelHandler");
}

TEST_F(LevelSelection, ScoreTargetsByLevel) {
    open(10, 1);
    const int targets[] = {50, 80, 100, 120, 150, 200, 230, 250, 270, 300};
    for (int a = 0; a < 10; ++a) {
        screen().ScoreLevel(a);
        EXPECT_EQ(get(keys::kSuccessScore), targets[a]) << a;
    }
    // Indexes outside 0 to 9 must end with 300 in the key, the same value the loop above stored
    // last for level 10.
    for (int a : {-1, 10, 42}) {
        screen().ScoreLevel(a);
        EXPECT_EQ(get(keys::kSuccessScore), 300) << a;
    }
}

TEST_F(LevelSelection, PlayingLevelSevenInTheSecondCityLoadsItsSceneHeld) {
    // Passing false selects the second city, which is why the scene reached is ENV2 and not ENV1.
    open(7, 7, false);
    screen().playButton();
    EXPECT_TRUE(screen().pressed);
    EXPECT_EQ(get("CurrentLevel"), 7);
    EXPECT_EQ(get(keys::kSuccessScore), 230);
    EXPECT_TRUE(shown("/DinoLevels/Loading"));
    EXPECT_EQ(clicksOn("/DinoLevels"), 1);
    // The bar follows the progress, never above 1, and is full in the frame the switch is allowed.
    std::vector<float> fills{bar()};
    // The component type has to be registered before addComponent can create it. The probe is
    // attached after the start, so the first element of fills is read by hand and the rest come
    // from late updates.
    useTestComponent<LateFillProbe>("LateFillProbe");
    auto* probe = find("/DinoLevels")->addComponent<LateFillProbe>();
    probe->bar = &at<Image>("/DinoLevels/Loading/Bar");
    probe->fills = &fills;
    // Stops as soon as the scene changes, with ten frames as the limit so that a load that never
    // finishes fails the test instead of hanging it.
    for (int i = 0; i < 10 && sceneName() == "LevelHandler"; ++i) frames(1);
    EXPECT_EQ(sceneName(), "ENV2");
    EXPECT_EQ(sceneIndex(), 5);
    EXPECT_EQ(fills, (std::vector<float>{0, 0, 0.45f, 1}));
}

TEST_F(LevelSelection, ASecondPressStartsNoSecondLoad) {
    open(5, 2);
    screen().playButton();
    // Browsing still works while the load runs and moves the view to level 3. Had the second press
    // been accepted, the current level would now be 3 rather than 2.
    screen().ClickRight();
    screen().playButton();
    screen().Levels(1);
    EXPECT_EQ(get("CurrentLevel"), 2);
    EXPECT_EQ(clicksOn("/DinoLevels"), 2);  // the first start and the browse
    frames(6);
    EXPECT_EQ(sceneName(), "ENV1");
}

TEST_F(LevelSelection, FreeModeWhenAllTenAreOpen) {
    // With nine levels open the request ends in the message, and the free-mode key is not even
    // created.
    open(9, 3);
    screen().freeMode();
    EXPECT_TRUE(shown("/DinoLevels/Message"));
    EXPECT_FALSE(has(keys::kFreeMode));
    EXPECT_FALSE(shown("/DinoLevels/Loading"));

    set(keys::kSuccessScore, 80);
    open(10, 2);
    // The two mode keys exclude each other: choosing one writes 1 to it and 0 to the other,
    // checked here in both directions.
    screen().ChallengeMode();
    EXPECT_EQ(get(keys::kChallengeMode), 1);
    EXPECT_EQ(get(keys::kFreeMode), 0);
    screen().pressed = true;  // Free mode neither checks nor sets the latch
    screen().freeMode();
    EXPECT_EQ(get(keys::kFreeMode), 1);
    EXPECT_EQ(get(keys::kChallengeMode), 0);
    EXPECT_EQ(get("CurrentLevel"), 2);
    // Free mode has no level target, so the 80 stored before the scene was opened must survive the
    // start.
    EXPECT_EQ(get(keys::kSuccessScore), 80);
    EXPECT_TRUE(shown("/DinoLevels/Loading"));
    frames(6);
    EXPECT_EQ(sceneName(), "ENV1");
}

TEST_F(LevelSelection, BackOpensTheSelectionScene) {
    open(1, 1);
    screen().ButtonBack();
    // The switch is only requested by ButtonBack and takes effect in the next frame.
    frames(1);
    EXPECT_EQ(sceneIndex(), 2);
    EXPECT_EQ(sceneName(), "DinoSelection");
}

// A current level edited out of range in storage shows nothing but never reaches outside the lists.
TEST_F(LevelSelection, StoredLevelsOutsideTheListAreHarmless) {
    open(3, 40);
    EXPECT_EQ(entriesShown(), "0000000000");
    // Any index at or past the end wraps to 0 on the next step right, which brings the screen back
    // to a real level.
    screen().ClickRight();
    EXPECT_EQ(screen().index, 0);
    EXPECT_EQ(entriesShown(), "1000000000");
}

}  // namespace
}  // namespace colossal::test
