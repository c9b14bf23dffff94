/*
 * Walks the real scene data through the splash, the menu, the carousels and the level screens on a
 * complete engine with an in-memory preference store. The fixture diverts the log into a list of
 * warnings, and each walk ends by comparing that list with an empty one. The list is not emptied
 * between the cases of a test, so one early warning also fails the later comparisons. Stored keys
 * are written before a scene is loaded, since they decide which panel or screen it opens. The last
 * test checks the data itself: list lengths, button bindings, prices and child order.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "frontend/Check_Daily_Reward.h"
#include "frontend/CreatureSelection.h"
#include "frontend/LevelHandler.h"
#include "frontend/MainScene.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/ui/Button.h"

namespace colossal::test {
namespace {

// Both arrays are indexed by creatureKind(kind).index(), so their entries must stay in the same
// order: index 1 pairs the gorilla screen with LevelHandler_Two.
const char* const kLevelPanels[] = {"/Canvas/DinoLevels", "/Canvas/GorillaLevels", "/Canvas/SnakeLevels"};
const char* const kLevelClasses[] = {"LevelHandler", "LevelHandler_Two", "LevelHandler_Three"};

// The shipped front-end scenes (data/), driven through every screen with every stored choice: no
// reference may be missing and no index may fall outside a list, so not one warning may be logged.
class ShippedScenes : public ::testing::Test {
protected:
    // The static front-end state outlives any one engine, so it is reset here and again in the
    // destructor; otherwise the result of a test would depend on which tests ran before it.
    ShippedScenes() {
        engine.prefs = store.get();
        engine.services = &services;
        engine.addSystem(std::make_unique<TweenSystem>());
        engine.addSystem(std::make_unique<InputSystem>());
        engine.addSystem(std::make_unique<AnimationSystem>());
        resetFrontendStatics();
        Log::setQuiet(true);
        // The sink captures this, so the destructor has to remove it before the warnings list is
        // destroyed.
        Log::setSink([this](const Json& e) {
            if (e["event"] == "warning") warnings.push_back(e["message"].get<std::string>());
        });
    }
    ~ShippedScenes() override {
        Log::setSink(nullptr);
        Log::setQuiet(false);
        resetFrontendStatics();
        engine.setTimeScale(1);
    }
    void set(const std::string& key, int v) { prefs::set(key, v); }
    // loadScene only requests the switch; applyPendingSwitch carries it out at once, without
    // running a frame. A failed ASSERT in this helper returns from the helper alone, and the
    // calling test goes on.
    void load(const std::string& name) {
        ASSERT_TRUE(engine.loadScene(name));
        engine.applyPendingSwitch();
    }
    // Steps of a fixed 1/60 s make times exact and repeatable: frames(70) is about 1.17 s of game
    // time, whatever the speed of the machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    template <class T>
    T& at(const std::string& path) {
        // A wrong path or a missing component throws, which gtest reports as a failure naming the
        // path, instead of handing out a null reference.
        Object* o = engine.find(path);
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no component at " + path);
        return *c;
    }
    // Leaves exactly one kind and one environment stored. choose(Kind::Snake, false) writes 1 to
    // the snake key and kEnv2, and 0 to the other two kinds and kEnv1.
    void choose(Kind kind, bool env1) {
        for (const CreatureKind& k : creatureKinds()) set(k.modeKey, k.kind == kind ? 1 : 0);
        set(keys::kEnv1, env1 ? 1 : 0);
        set(keys::kEnv2, env1 ? 0 : 1);
    }

    // The engine holds plain pointers to the store and the services, so both are declared before
    // it: members are destroyed in reverse order, and the engine goes first.
    std::unique_ptr<PrefStore> store = openPrefStore(":memory:");
    DatedServices services;
    Engine engine{COLOSSAL_DATA_DIR};
    std::vector<std::string> warnings;
};

TEST_F(ShippedScenes, TheSplashAndTheMenuPlayThroughWithoutAWarning) {
    ASSERT_TRUE(engine.loadScene(0));
    engine.applyPendingSwitch();
    EXPECT_EQ(engine.scene()->name, "Splash");
    frames(60);
    at<StartImagecontroller>("/Splash").On_AgreeButton();
    // 665 frames are about 11.1 s, just over the 11 s that the two pictures and the fade between
    // them take.
    frames(11 * 60 + 5);
    ASSERT_EQ(engine.scene()->name, "Home");
    frames(2);
    at<Check_Daily_Reward>("/Menu/DailyReward").ClaimReward();
    // A second claim straight after the first must be handled as quietly as the first.
    at<Check_Daily_Reward>("/Menu/DailyReward").ClaimReward();
    frames(5 * 60 + 5);
    engine.find("/Menu/DailyReward")->setActive(false);
    engine.find("/Menu/MainMenu")->setActive(true);
    MainScene& menu = at<MainScene>("/Menu");
    menu.Exit();
    menu.ButtonNo();
    menu.Play();
    at<Animator>("/Menu").play("Loading");
    frames(3 * 60);
    EXPECT_EQ(engine.scene()->name, "DinoSelection");
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(ShippedScenes, EveryCarouselBrowsesItsWholeListWithoutAWarning) {
    for (Kind kind : {Kind::Dino, Kind::Gorilla, Kind::Snake}) {
        for (bool env1 : {true, false}) {
            choose(kind, env1);
            load("DinoSelection");
            frames(70);
            const std::string kindName = creatureKind(kind).name;
            // Thirteen steps are more than the longest list holds (12 dinos, 5 gorillas, 4
            // snakes), so each carousel is pushed past its end. Gorillas go right and snakes left,
            // which covers both directions, and a purchase is tried at each stop.
            for (int i = 0; i < 13; ++i) {
                if (kind == Kind::Dino) {
                    at<DinoSelection>("/Canvas/DinoPanel").ShowNext();
                } else if (kind == Kind::Gorilla) {
                    at<gorillaSelection>("/Canvas/GorillaPanel").ClickRight();
                    at<gorillaSelection>("/Canvas/GorillaPanel").buyButton();
                } else {
                    at<snakeSelection>("/Canvas/SnakePanel").ClickLeft();
                    at<snakeSelection>("/Canvas/SnakePanel").buyButton();
                }
                frames(10);
            }
            EXPECT_EQ(warnings, std::vector<std::string>{}) << kindName << (env1 ? " ENV1" : " ENV2");
        }
    }
    // The environment and kind panels of a first visit.
    choose(Kind::Dino, true);
    // choose() has just stored a kind, which would open its carousel directly. Clearing the kind
    // keys makes the scene start at the environment panel.
    for (const CreatureKind& k : creatureKinds()) set(k.modeKey, 0);
    load("DinoSelection");
    frames(2);
    at<ENVSelectionMode>("/Canvas/EnvPanel").ENV2Selection();
    frames(30);
    at<selectionMode>("/Canvas/ModePanel").snakeSelection();
    at<selectionMode>("/Canvas/ModePanel").nextButton();
    frames(70);
    EXPECT_TRUE(engine.find("/Canvas/SnakePanel")->activeSelf());
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST_F(ShippedScenes, EveryLevelScreenBrowsesTenLevelsWithoutAWarning) {
    for (Kind kind : {Kind::Dino, Kind::Gorilla, Kind::Snake}) {
        for (bool env1 : {true, false}) {
            // The two environments also stand for two states of progress: the first stores a lock
            // value of 3 and current level 2, the second 10 and 9. All keys have to be written
            // before the load.
            choose(kind, env1);
            set(creatureKind(kind).levelLockKey, env1 ? 3 : 10);
            set(creatureKind(kind).currentLevelKey, env1 ? 2 : 9);
            load("LevelHandler");
            frames(70);
            Object* screen = engine.find(kLevelPanels[creatureKind(kind).index()]);
            ASSERT_TRUE(screen && screen->activeSelf());
            // Each kind's screen has a handler class of its own, so the component is looked up by
            // class name and its operations are called by name. That lets one loop drive all three
            // classes.
            Component& handler =
                *screen->getComponent(*Registry::find(kLevelClasses[creatureKind(kind).index()]));
            // Eleven presses on ten levels, so at least one of them is made at the end of the
            // list.
            for (int i = 0; i < 11; ++i) {
                Engine::callOperation(handler, "ClickRight", nullptr);
                frames(5);
            }
            Engine::callOperation(handler, "unlockSelectButton", nullptr);
            // Locked Free roam shows its message, which hides itself again; an open one would leave.
            if (env1) Engine::callOperation(handler, "freeMode", nullptr);
            // 200 frames are about 3.3 s, by which time the Free roam message must have hidden
            // itself again.
            frames(200);
            if (env1) {
                EXPECT_FALSE(engine.find(std::string(kLevelPanels[creatureKind(kind).index()]) + "/Message")
                                 ->activeSelf());
            }
            EXPECT_EQ(warnings, std::vector<std::string>{})
                << creatureKind(kind).name << (env1 ? " ENV1" : " ENV2");
        }
    }
}

// The scene data the rules are written for: lists of the right length, in the right order, bound to
// the right operations.
TEST_F(ShippedScenes, TheCarouselsAndScreensAreWiredAsTheRulesExpect) {
    choose(Kind::Dino, true);
    load("DinoSelection");
    auto& dino = at<DinoSelection>("/Canvas/DinoPanel");
    // The length is asserted, not just expected, because elements are indexed below; a short list
    // ends the test here instead of reading past its end.
    ASSERT_EQ(dino.GOList.size(), 12u);
    EXPECT_EQ(dino.GOList[0]->getComponentInChildren<Animator>() != nullptr, true);
    EXPECT_EQ(dino.pos.size(), 12u);
    EXPECT_EQ(dino.rot.size(), 12u);
    EXPECT_GE(dino.totalAmount.size(), 7u);
    ASSERT_EQ(dino.BuyButton.size(), 10u);
    // Button k sits at index k - 1 and the first operation has no number: k = 1 expects
    // DinoSelection.BuyPlayer at index 0, k = 2 expects DinoSelection.BuyPlayer2 at index 1.
    for (int k = 1; k <= 9; ++k) {
        auto* b = dino.BuyButton[k - 1]->getComponent<Button>();
        ASSERT_NE(b, nullptr) << k;
        ASSERT_EQ(b->onClick.calls.size(), 1u);
        EXPECT_EQ(b->onClick.calls[0].call, k == 1 ? std::string("DinoSelection.BuyPlayer")
                                                   : "DinoSelection.BuyPlayer" + std::to_string(k));
    }
    EXPECT_EQ(dino.BuyButton[9]->getComponent<Button>(), nullptr);  // only ever hidden
    auto& gorilla = at<gorillaSelection>("/Canvas/GorillaPanel");
    auto& snake = at<snakeSelection>("/Canvas/SnakePanel");
    EXPECT_EQ(gorilla.list.size(), 5u);
    EXPECT_EQ(snake.list.size(), 4u);
    for (int i : {0, 3, 4}) EXPECT_EQ(gorilla.cost[i], 0) << i;
    EXPECT_EQ(snake.cost[0], 0);
    // The outcome dialog offers gorilla and snake 1 from 1001 coins and 2 from 10001.
    EXPECT_LE(gorilla.cost[1], 1000);
    // The cost limit lies one coin below the balance at which the dialog makes its offer, so a
    // player sent here with 1001 coins can pay any price up to 1000.
    EXPECT_LE(snake.cost[1], 1000);
    EXPECT_LE(gorilla.cost[2], 10000);
    EXPECT_LE(snake.cost[2], 10000);

    load("LevelHandler");
    for (int k = 0; k < 3; ++k) {
        const char* p = kLevelPanels[k];
        Object* screen = engine.find(p);
        ASSERT_NE(screen, nullptr);
        const Component& c = *screen->getComponent(*Registry::find(kLevelClasses[k]));
        // Fields are read as JSON through the type description, since the three classes differ.
        // Object references come out as scene paths, which engine.find turns back into objects.
        const Json levels = c.type().findField("levelsContent")->get(c);
        ASSERT_EQ(levels.size(), 10u) << p;
        for (const Json& l : levels)
            EXPECT_EQ(engine.find(l.get<std::string>())->child(0)->name, "Lock") << l;
        EXPECT_EQ(c.type().findField("pos")->get(c).size(), 10u);
        // The lock must be the first child, not just any child, of the Free roam entry as well as
        // of each level.
        EXPECT_EQ(engine.find(c.type().findField("freemode")->get(c).get<std::string>())->child(0)->name,
                  "Lock");
    }
    load("Home");
    EXPECT_EQ(at<Check_Daily_Reward>("/Menu/DailyReward").DayWiseData.receivedIcon.size(), 7u);
}

}  // namespace
}  // namespace colossal::test
