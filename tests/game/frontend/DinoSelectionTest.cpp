/*
 * Runs the dino carousel of the fixture selection scene in a windowless engine and checks which
 * controls, prices and models it shows. Stored keys are written first, then the scene is loaded,
 * and after that the component's methods are called directly or keys are fed to the input system.
 * Results are read back from the objects' active flags, the stored keys and the statics.
 * checkAnimal and playerSelectionIndex are static and outlive a scene, so the loops that reopen
 * the carousel for unrelated cases put them back first.
 */
#include "FrontendFixture.h"
#include "platform/ui/Text.h"

namespace colossal::test {
namespace {

// The dino carousel of the fixture selection scene, opened straight (dino_Mode = 1) in ENV1.
class DinoCarousel : public FrontendScene {
protected:
    // Overwrites the stored coins on each call, with 0 by default, but leaves ownership alone, so
    // own() may come before it. ShowID reads ownership when called, so own() also works between
    // open() and ShowID.
    void open(int coins = 0) {
        set(keys::kDinoMode, 1);
        set(keys::kEnv1, 1);
        set(keys::kScore, coins);
        load(2);
        // load() only creates the objects; this frame runs their start.
        frames(1);
    }
    // Looks the component up afresh on each call, because a reference kept across another open()
    // would point into the scene that was replaced.
    DinoSelection& dino() { return at<DinoSelection>("/DinoPanel"); }
    static std::string c(const std::string& name) { return "/DinoPanel/Controls/" + name; }
    // Which of BuyButton 0..9 are shown, as a string of 0/1.
    std::string buyButtons() {
        // The button that sells dino k is Buy(k-1), so locked position 3 gives "0010000000".
        std::string s;
        for (int i = 0; i < 10; ++i) s += shown(c("Buy" + std::to_string(i))) ? '1' : '0';
        return s;
    }
    std::string modelsShown() {
        std::string s;
        for (int i = 0; i < 12; ++i) s += shown("/Dinos/D" + std::to_string(i)) ? '1' : '0';
        return s;
    }
    void own(int k) { set(keys::selectedHorse(k), 1); }
};

// Calls ShowID on each position directly, without browsing there, so a row depends only on the
// state prepared for it.
TEST_F(DinoCarousel, EachPositionShowsItsControlsByOwnership) {
    // PlayButton "keep" cases are tried with the button shown and hidden before the browse.
    enum Play { kShown, kHidden, kKept };
    struct Case {
        int p;
        bool owned;
        Play play;
        bool big, unlock;
        std::string buy;
        std::string price;  // "" when the price box stays hidden
        bool selects;       // playerSelectionIndex follows
    };
    // Locked 8 and 9 have a buy button but no price box, and locked 10 and 11 have neither.
    const Case cases[] = {
        {0, true, kShown, true, false, "0000000000", "", true},
        {1, true, kShown, true, false, "0000000000", "", true},
        {1, false, kHidden, false, true, "1000000000", "500", false},
        {3, false, kHidden, false, true, "0010000000", "8000", false},
        {7, false, kHidden, false, true, "0000001000", "30000", false},
        {8, false, kKept, false, true, "0000000100", "", false},
        {9, false, kKept, false, true, "0000000010", "", false},
        {10, false, kKept, false, true, "0000000000", "", false},
        {11, false, kHidden, false, true, "0000000000", "", false},
        {8, true, kShown, true, false, "0000000000", "", true},
        {11, true, kShown, true, false, "0000000000", "", true},
    };
    for (const Case& k : cases) {
        for (bool playBefore : {true, false}) {
            // Only the kept rows run twice. The others start with Play shown, so a hidden result
            // must come from ShowID.
            if (k.play != kKept && !playBefore) continue;
            resetFrontendStatics();
            // The store lives as long as the test, so ownership set by an earlier row has to be
            // cleared before the carousel opens.
            for (int i = 1; i <= 11; ++i) set(keys::selectedHorse(i), 0);
            if (k.owned) own(k.p);
            open();
            // 99 is no position in the list, so finding it afterwards proves that a locked dino
            // left the selection alone.
            dino().playerSelectionIndex = 99;
            find(c("Play"))->setActive(playBefore);
            // Turned on after opening, so that hiding it can be told from leaving it untouched.
            find(c("Buy9"))->setActive(true);
            dino().ShowID(k.p);
            const std::string where = "position " + std::to_string(k.p) + (k.owned ? " owned" : " locked");
            const bool play = k.play == kShown || (k.play == kKept && playBefore);
            EXPECT_EQ(shown(c("Play")), play) << where;
            EXPECT_EQ(shown(c("PlayBig")), k.big) << where;
            EXPECT_EQ(shown(c("SelectUnlock")), k.unlock) << where;
            // Entry 9 is hidden only by an owned 8 or 9; otherwise it keeps what it had.
            std::string buy = k.buy;
            // Locked position 1 therefore expects "1000000001", while owned position 8 expects
            // "0000000000".
            if (!(k.owned && (k.p == 8 || k.p == 9))) buy[9] = '1';
            EXPECT_EQ(buyButtons(), buy) << where;
            EXPECT_EQ(shown(c("AmountBox")), !k.price.empty()) << where;
            if (!k.price.empty()) {
                EXPECT_EQ(at<Text>(c("AmountBox/Amount")).text, k.price) << where;
            }
            EXPECT_EQ(dino().playerSelectionIndex, k.selects ? k.p : 99) << where;
            // The browsed position moves even onto a locked dino; only the selection stays behind.
            EXPECT_EQ(dino()._currentID, k.p);
            EXPECT_EQ(shown("/Dinos/D" + std::to_string(k.p)), true) << where;
        }
    }
}

TEST_F(DinoCarousel, OwnedEightAndNineAlsoSetTheOpeningPosition) {
    for (int p : {8, 9}) {
        own(p);
        open();
        // Cleared after opening, so that a value of 8 or 9 can only come from ShowID. Owned 5 is
        // the counterexample that leaves it at 0.
        dino().checkAnimal = 0;
        dino().ShowID(p);
        EXPECT_EQ(dino().checkAnimal, p);
    }
    own(5);
    dino().checkAnimal = 0;
    dino().ShowID(5);
    EXPECT_EQ(dino().checkAnimal, 0);
}

TEST_F(DinoCarousel, BrowsingWrapsAndKeepsTheLastOwnedSelected) {
    own(2);
    open();
    EXPECT_EQ(modelsShown(), "100000000000");
    // From 0 this wraps to 11, the last of twelve, and the ShowNext below wraps back to 0.
    // Stepping on passes locked 1 and reaches owned 2, which becomes the selection.
    dino().ShowPrevious();
    EXPECT_EQ(dino()._currentID, 11);
    EXPECT_EQ(modelsShown(), "000000000001");
    EXPECT_EQ(dino().checkAnimal, 11);
    dino().ShowNext();
    EXPECT_EQ(dino()._currentID, 0);
    EXPECT_EQ(modelsShown(), "100000000000");
    dino().ShowNext();
    dino().ShowNext();
    EXPECT_EQ(dino().playerSelectionIndex, 2);
    dino().ShowNext();  // locked 3
    EXPECT_EQ(dino().playerSelectionIndex, 2);
    EXPECT_EQ(buyButtons(), "0010000000");
    EXPECT_TRUE(shown(c("AmountBox")));
    EXPECT_EQ(at<Text>(c("AmountBox/Amount")).text, "8000");
    EXPECT_FALSE(shown(c("Play")));
    EXPECT_FALSE(shown(c("PlayBig")));
    EXPECT_TRUE(shown(c("SelectUnlock")));
    dino().selectUnlockObject();
    EXPECT_EQ(dino()._currentID, 0);
    EXPECT_EQ(dino().playerSelectionIndex, 0);
    EXPECT_EQ(dino().checkAnimal, 0);
    // One click for each call: one ShowPrevious, four ShowNext and one selectUnlockObject.
    EXPECT_EQ(clicksOn("/DinoPanel"), 6);
}

TEST_F(DinoCarousel, BuyingNeedsTheFullPriceInStoredCoins) {
    for (int k = 1; k <= 9; ++k) {
        const int price = kDinoPrices[k];
        // One coin short, the exact price and a surplus: the exact price must be enough, and a
        // surplus must leave change of 250.
        for (int coins : {price - 1, price, price + 250}) {
            resetFrontendStatics();
            set(keys::selectedHorse(k), 0);
            open(coins);
            dino().ShowID(k);
            // The purchase of dino 1 is registered without a number, the others as BuyPlayer2 to
            // BuyPlayer9.
            const OpInfo* op = dino().type().findOp(k == 1 ? "BuyPlayer" : "BuyPlayer" + std::to_string(k));
            ASSERT_NE(op, nullptr) << k;
            Json arg = 77;  // has no effect
            op->call(dino(), &arg);
            const std::string where = "dino " + std::to_string(k) + " with " + std::to_string(coins);
            // A refusal shows the message and changes neither ownership, coins nor selection.
            if (coins < price) {
                EXPECT_TRUE(shown(c("Message"))) << where;
                EXPECT_EQ(get(keys::selectedHorse(k)), 0) << where;
                EXPECT_EQ(get(keys::kScore), coins) << where;
                EXPECT_EQ(dino().playerSelectionIndex, 0) << where;
                continue;
            }
            EXPECT_EQ(get(keys::selectedHorse(k)), 1) << where;
            EXPECT_EQ(get(keys::kScore), coins - price) << where;
            // The stored coins, the cached score and the label on the panel must agree after the
            // charge.
            EXPECT_EQ(MainScene::score, coins - price) << where;
            EXPECT_EQ(at<Text>("/DinoPanel/Coins").text, std::to_string(coins - price)) << where;
            EXPECT_EQ(dino().playerSelectionIndex, k) << where;
            EXPECT_TRUE(shown(c("Play")) && shown(c("PlayBig"))) << where;
            EXPECT_FALSE(shown(c("SelectUnlock")) || shown(c("Message")) || shown(c("AmountBox"))) << where;
            EXPECT_FALSE(shown(c("Buy" + std::to_string(k - 1)))) << where;
        }
    }
}

// The check reads the stored coins, the charge comes off the display cache.
TEST_F(DinoCarousel, TheChargeComesOffTheCoinCache) {
    // The stored 9000 covers the price of 8000, and 10000 - 8000 leaves 2000. Charging the stored
    // coins would have left 1000.
    open(9000);
    dino().ShowID(3);
    MainScene::score = 10000;
    dino().BuyPlayer3(0);
    EXPECT_EQ(get(keys::kScore), 2000);
}

TEST_F(DinoCarousel, OpeningFliesToTheOpeningPositionAndNeverOutsideTheList) {
    struct Case {
        int checkAnimal;
        int opensAt;
    };
    // 0 to 11 are kept and anything outside falls back to 0. Ownership does not matter here: 11 is
    // opened although it is not owned.
    const Case cases[] = {{4, 4}, {0, 0}, {11, 11}, {12, 0}, {40, 0}, {-3, 0}};
    for (const Case& k : cases) {
        resetFrontendStatics();
        own(4);
        DinoSelection::checkAnimal = k.checkAnimal;
        set(keys::kDinoMode, 1);
        set(keys::kEnv2, 1);
        load(2);
        // No frame has run yet, so the position must already be corrected while the scene is being
        // created.
        EXPECT_EQ(dino()._currentID, k.opensAt) << k.checkAnimal;
        EXPECT_EQ(DinoSelection::checkAnimal, k.opensAt) << k.checkAnimal;
        std::string models(12, '0');
        models[k.opensAt] = '1';
        EXPECT_EQ(modelsShown(), models);
        // Longer than the flight of one second. The stops lie 10 apart, so position 4 ends at x =
        // 40.
        seconds(1.1);
        EXPECT_NEAR(find("/Rig/Cam")->transform().localPosition().x, k.opensAt * 10, 1e-3);
        EXPECT_TRUE(shown("/Urban"));
        EXPECT_FALSE(shown("/Toon"));
    }
}

TEST_F(DinoCarousel, OpeningStepsWithNothingStored) {
    // Time is stopped beforehand to show that opening the carousel sets it running again.
    engine.setTimeScale(0);
    open();
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(dino().playerSelectionIndex, 0);
    EXPECT_TRUE(shown(c("Play")));
    EXPECT_TRUE(shown("/DinoPanel/Controls"));
    EXPECT_FALSE(shown(c("Message")));
    EXPECT_TRUE(has(keys::selectedHorse(0)));
    EXPECT_EQ(at<Text>("/DinoPanel/Coins").text, "0");
    EXPECT_TRUE(shown("/Toon"));
}

TEST_F(DinoCarousel, TheCameraFliesToEachStopInOneSecondLinearly) {
    open();
    seconds(1.1);
    Object* cam = find("/Rig/Cam");
    EXPECT_NEAR(cam->transform().localPosition().x, 0, 1e-3);
    dino().ShowNext();
    seconds(0.5);
    // Half of the way from 0 to 10. The tolerance of 0.2 allows for one frame, which moves about
    // 0.17.
    EXPECT_NEAR(cam->transform().localPosition().x, 5, 0.2);
    // A new move replaces the running one: the newest stop wins.
    dino().ShowNext();
    seconds(0.5);
    // The second flight starts near 5 and takes a full second of its own, so it cannot have
    // arrived at 20 after half of it.
    EXPECT_LT(cam->transform().localPosition().x, 20);
    seconds(0.55);
    EXPECT_NEAR(cam->transform().localPosition().x, 20, 1e-3);
    EXPECT_NEAR(cam->transform().localEulerAngles().x, 5, 1e-2);
}

TEST_F(DinoCarousel, ArrowKeysBrowseOnceAndClickTwice) {
    open();
    auto* input = engine.system<InputSystem>();
    input->setKey("right", true);
    frames(1);
    EXPECT_EQ(dino()._currentID, 1);
    EXPECT_EQ(clicksOn("/DinoPanel"), 2);
    frames(3);  // held is not pressed again
    EXPECT_EQ(dino()._currentID, 1);
    input->setKey("right", false);
    // Both changes fall in the same frame, and only the new press may count: one step back to 0
    // and two more clicks, four in all.
    input->setKey("left", true);
    frames(1);
    EXPECT_EQ(dino()._currentID, 0);
    EXPECT_EQ(clicksOn("/DinoPanel"), 4);
}

TEST_F(DinoCarousel, NextLevelHidesTheCarouselAndTheHeldLoadOpensLevelSelection) {
    own(6);
    DinoSelection::checkAnimal = 6;
    open();
    dino().ButtonNexLevel();
    EXPECT_TRUE(shown("/DinoPanel/Loading"));
    EXPECT_FALSE(shown("/DinoPanel/Controls"));
    EXPECT_FALSE(shown("/DinoPanel/Coins"));
    EXPECT_EQ(modelsShown(), "000000000000");
    EXPECT_EQ(dino().playerSelectionIndex, 6);
    dino().LoadScene();
    // The load is held, so the old scene is still open after one frame and gone after five.
    frames(1);
    EXPECT_EQ(sceneName(), "DinoSelection");
    frames(4);
    EXPECT_EQ(sceneName(), "LevelHandler");
    // Read through the class, since the carousel went with its scene; the choice must survive for
    // the level screens.
    EXPECT_EQ(DinoSelection::playerSelectionIndex, 6);
}

TEST_F(DinoCarousel, BackClearsTheKindAndOnloadingLoadsTheNextScene) {
    open();
    dino().ButtonBack();
    EXPECT_EQ(get(keys::kDinoMode), 0);
    dino().Onloading();
    // Unlike the held LoadScene, this one has switched from scene 2 to 3 after a single frame.
    frames(1);
    EXPECT_EQ(sceneIndex(), 3);
}

}  // namespace
}  // namespace colossal::test
