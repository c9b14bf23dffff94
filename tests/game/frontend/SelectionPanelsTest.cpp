/*
 * Opens the selection scene and the level screen with chosen stored keys, calls the panels'
 * operations directly as if their buttons were pressed, and checks which objects are shown and
 * what the keys then hold. The stored environment and kind keys carry the player's choice from one
 * scene to the next, so the tests either write them before loading or read them after a press.
 * Inside the selection scene the path runs from the environment panel to the kind panel to a
 * carousel. Visibility is tested for the hidden objects as well as the shown ones, so a panel left
 * open by mistake fails too.
 */
#include "FrontendFixture.h"

namespace colossal::test {
namespace {

// Build index of the selection scene. It lies between the main menu at 1 and the level screen,
// which the last test loads as 3.
constexpr int kSelection = 2;

class SelectionPanels : public FrontendScene {
protected:
    // Writes all three keys on each call, so no kind left over from an earlier case can decide
    // which panel opens.
    void kindKeys(int dino, int gorilla, int snake) {
        set(keys::kDinoMode, dino);
        set(keys::kGorillaMode, gorilla);
        set(keys::kSnakeMode, snake);
    }
    // The order is dino, gorilla, snake, here and in demoKeys, so {0, 0, 1} reads as snake in
    // both.
    std::vector<int> modeKeys() {
        return {get(keys::kDinoMode), get(keys::kGorillaMode), get(keys::kSnakeMode)};
    }
    std::vector<int> demoKeys() {
        return {get(keys::kDemoDinoMode), get(keys::kDemoGorillaMode), get(keys::kDemoSnakeMode)};
    }
    ENVSelectionMode& env() { return at<ENVSelectionMode>("/EnvPanel"); }
    selectionMode& kinds() { return at<selectionMode>("/ModePanel"); }
};

TEST_F(SelectionPanels, TheSceneOpensAtThePanelOfTheStoredKind) {
    struct Case {
        int dino, gorilla, snake;
        std::vector<std::string> shownPaths;  // of the eight panels and model groups, the ones shown
    };
    const std::vector<std::string> all = {"/EnvPanel",   "/ModePanel", "/DinoPanel", "/GorillaPanel",
                                          "/SnakePanel", "/Dinos",     "/Gorillas",  "/Snakes"};
    // The open panel must come first in each list, because the environment check at the end of the
    // loop takes front() as the panel. For the same reason no list here may be empty.
    const Case cases[] = {
        {0, 0, 0, {"/EnvPanel"}},
        {1, 0, 0, {"/DinoPanel", "/Dinos"}},
        {0, 1, 0, {"/GorillaPanel", "/Gorillas"}},
        {0, 0, 1, {"/SnakePanel", "/Snakes"}},
        // Later kinds win over earlier ones; model groups once shown stay shown.
        {1, 1, 0, {"/GorillaPanel", "/Dinos", "/Gorillas"}},
        {1, 0, 1, {"/SnakePanel", "/Dinos", "/Snakes"}},
        {2, 0, 0, {"/EnvPanel"}},  // only 1 counts
    };
    for (const Case& c : cases) {
        kindKeys(c.dino, c.gorilla, c.snake);
        set(keys::kEnv1, 0);
        set(keys::kEnv2, 1);
        // Starts from a stopped clock, so that the value 1 read after the load can only come from
        // the scene resetting it.
        engine.setTimeScale(0);
        load(kSelection);
        EXPECT_EQ(timeScale(), 1);
        for (const std::string& p : all) {
            bool expected = std::find(c.shownPaths.begin(), c.shownPaths.end(), p) != c.shownPaths.end();
            EXPECT_EQ(shown(p), expected) << p << " with keys " << c.dino << c.gorilla << c.snake;
        }
        frames(1);
        // Opening straight at a carousel keeps the stored environment for it and the level selection.
        const bool atEnvPanel = c.shownPaths.front() == "/EnvPanel";
        // Environment 2 was stored before the load. Keys 1, 0, 1 open at /SnakePanel, so it must
        // still be 1; keys 2, 0, 0 open at /EnvPanel, so it must have been cleared to 0.
        EXPECT_EQ(get(keys::kEnv2), atEnvPanel ? 0 : 1) << c.dino << c.gorilla << c.snake;
    }
}

TEST_F(SelectionPanels, EnvironmentPanelClearsTheEnvironmentAndNextWaitsForAChoice) {
    set(keys::kEnv1, 1);
    set(keys::kScore, 1234);
    load(kSelection);
    frames(1);
    EXPECT_EQ(get(keys::kEnv1), 0);
    EXPECT_EQ(get(keys::kEnv2), 0);
    EXPECT_EQ(MainScene::score, 1234);
    EXPECT_EQ(at<Text>("/EnvPanel/Coins").text, "1234");

    // With both environment keys at 0, Next has to leave the panel where it is.
    env().nextButton();
    EXPECT_TRUE(shown("/EnvPanel"));
    EXPECT_FALSE(shown("/ModePanel"));
    EXPECT_EQ(clicksOn("/EnvPanel"), 1);

    // Choosing an environment moves on to the kind panel by itself; Next is not needed.
    env().ENV2Selection();
    EXPECT_EQ(get(keys::kEnv1), 0);
    EXPECT_EQ(get(keys::kEnv2), 1);
    EXPECT_FALSE(shown("/EnvPanel"));
    EXPECT_TRUE(shown("/ModePanel"));
    EXPECT_EQ(modeKeys(), (std::vector<int>{1, 0, 0}));  // the kind panel preselects dino

    // Back on the kind panel: environment panel again, kinds cleared, environment kept; Next works at once.
    kinds().snakeSelection();
    kinds().backButton();
    EXPECT_TRUE(shown("/EnvPanel"));
    EXPECT_FALSE(shown("/ModePanel"));
    EXPECT_EQ(modeKeys(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(get(keys::kEnv2), 1);
    frames(1);
    // Next goes through this time because environment 2 is still stored from the earlier choice.
    env().nextButton();
    EXPECT_TRUE(shown("/ModePanel"));
    EXPECT_EQ(modeKeys(), (std::vector<int>{1, 0, 0}));
    // The demo keys still say snake from the earlier press. Going back cleared the mode keys and
    // reopening the panel preselected dino there, but neither step writes the demo keys, so the
    // two sets differ here.
    EXPECT_EQ(demoKeys(), (std::vector<int>{0, 0, 1}));

    // Choosing the other environment must also clear the first one, so that the two keys are not
    // both 1.
    env().ENV1Selection();
    EXPECT_EQ(get(keys::kEnv1), 1);
    EXPECT_EQ(get(keys::kEnv2), 0);
}

TEST_F(SelectionPanels, KindButtonsWriteTheKindAndDemoKeys) {
    struct Case {
        void (selectionMode::*op)();
        std::vector<int> keys;
    };
    const Case cases[] = {{&selectionMode::dinoSelection, {1, 0, 0}},
                          {&selectionMode::gorillaSelection, {0, 1, 0}},
                          {&selectionMode::snakeSelection, {0, 0, 1}}};
    load(kSelection);
    frames(1);
    env().ENV1Selection();
    // The cases run on one open panel without a reload, so each press must also clear the kind
    // before it: gorilla after dino has to give {0, 1, 0}, not {1, 1, 0}.
    for (const Case& c : cases) {
        (kinds().*c.op)();
        EXPECT_EQ(modeKeys(), c.keys);
        EXPECT_EQ(demoKeys(), c.keys);
        EXPECT_TRUE(shown("/ModePanel"));  // kind buttons do not change panels
    }
}

TEST_F(SelectionPanels, NextOpensTheCarouselOfTheChosenKind) {
    struct Case {
        // Null stands for pressing no kind button, which leaves the preselected dino as the
        // choice.
        void (selectionMode::*op)();
        std::vector<std::string> shownPaths;
    };
    const Case cases[] = {
        {nullptr, {"/DinoPanel", "/Dinos"}},
        {&selectionMode::gorillaSelection, {"/GorillaPanel", "/Gorillas"}},
        {&selectionMode::snakeSelection, {"/SnakePanel", "/Snakes"}},
    };
    for (const Case& c : cases) {
        set(keys::kDemoGorillaMode, 7);  // untouched unless a kind button is pressed
        load(kSelection);
        frames(1);
        env().ENV1Selection();
        if (c.op) (kinds().*c.op)();
        kinds().nextButton();
        EXPECT_FALSE(shown("/ModePanel"));
        for (const char* p :
             {"/DinoPanel", "/Dinos", "/GorillaPanel", "/Gorillas", "/SnakePanel", "/Snakes"}) {
            bool expected = std::find(c.shownPaths.begin(), c.shownPaths.end(), p) != c.shownPaths.end();
            EXPECT_EQ(shown(p), expected) << p;
        }
        // Kind buttons write 0 or 1 to the demo keys, so a surviving 7 proves that neither the
        // preselection nor Next wrote this one.
        if (!c.op) {
            EXPECT_EQ(get(keys::kDemoGorillaMode), 7);
        }
    }
}

TEST_F(SelectionPanels, BackFromTheEnvironmentPanelOpensTheMainMenu) {
    load(kSelection);
    frames(1);
    env().backButton();
    frames(1);
    EXPECT_EQ(sceneName(), "Home");
    EXPECT_EQ(sceneIndex(), 1);
}

TEST_F(SelectionPanels, LevelSelectionShowsTheStoredCityAndTheScreenOfTheKind) {
    struct Case {
        int env1, env2;
        int dino, gorilla, snake;
        std::vector<std::string> shownPaths;
    };
    const std::vector<std::string> all = {"/Toon",          "/Urban",        "/DinoLevels",  "/DinoMarks",
                                          "/GorillaLevels", "/GorillaMarks", "/SnakeLevels", "/SnakeMarks"};
    // City and kind are chosen independently: environment 2 with gorilla gives /Urban plus the two
    // gorilla objects. With all keys 0 nothing is shown, so there is no default city or kind.
    const Case cases[] = {
        {0, 1, 0, 1, 0, {"/Urban", "/GorillaLevels", "/GorillaMarks"}},
        {1, 0, 1, 0, 0, {"/Toon", "/DinoLevels", "/DinoMarks"}},
        {1, 0, 0, 0, 1, {"/Toon", "/SnakeLevels", "/SnakeMarks"}},
        {0, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        set(keys::kEnv1, c.env1);
        set(keys::kEnv2, c.env2);
        set(keys::kDinoMode, c.dino);
        set(keys::kGorillaMode, c.gorilla);
        set(keys::kSnakeMode, c.snake);
        engine.setTimeScale(0);
        load(3);
        EXPECT_EQ(timeScale(), 1);
        // No frame has been requested since the load, so the right objects must already be showing
        // when it returns.
        for (const std::string& p : all) {
            bool expected = std::find(c.shownPaths.begin(), c.shownPaths.end(), p) != c.shownPaths.end();
            EXPECT_EQ(shown(p), expected) << p;
        }
    }
}

}  // namespace
}  // namespace colossal::test
