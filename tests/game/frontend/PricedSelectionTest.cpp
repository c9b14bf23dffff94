/*
 * Covers the gorilla and snake carousels, in which a creature's stored price doubles as its
 * ownership: 0 means owned, anything higher means locked at that price. The first opening copies
 * the scene's prices into storage and sets a flag per kind; later openings read storage back into
 * the cost list. Browsing, jumping and buying then update the index, the static selection, the
 * buttons and the price text together. The two kinds share most rules, and the tests pin down
 * where they differ.
 */
#include "FrontendFixture.h"
#include "platform/ui/Text.h"

namespace colossal::test {
namespace {

// The gorilla and snake carousels of the fixture selection scene (gorilla prices 0 1000 2000 0 0,
// snake prices 0 600 1500 4000), opened straight at the kind's carousel.
class PricedCarousel : public FrontendScene {
protected:
    // Writes the coins at every call, so reopening without an amount sets the balance to 0. The
    // keys go in before load(2) because the carousel reads them while opening.
    void open(Kind kind, int coins = 0) {
        for (const CreatureKind& k : creatureKinds()) set(k.modeKey, k.kind == kind ? 1 : 0);
        set(keys::kEnv1, 1);
        set(keys::kScore, coins);
        load(2);
        frames(1);
    }
    gorillaSelection& gorilla() { return at<gorillaSelection>("/GorillaPanel"); }
    snakeSelection& snake() { return at<snakeSelection>("/SnakePanel"); }
    // Buttons 0..3 shown, as 0/1.
    std::string buttons(const std::string& panel) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += shown(panel + "/B" + std::to_string(i)) ? '1' : '0';
        return s;
    }
    Text& price(const std::string& panel) { return at<Text>(panel + "/PriceBox/Price"); }
    // An owned creature shows B0 and B3, a locked one B1 and B2.
    static constexpr const char* kOwned = "1001";
    static constexpr const char* kLocked = "0110";
};

TEST_F(PricedCarousel, FirstOpeningSeedsThePriceKeysFromTheSceneList) {
    struct Case {
        Kind kind;
        const char* panel;
        std::vector<int> stored;  // price keys after the first opening
        const char* flag;
    };
    const Case cases[] = {
        {Kind::Gorilla, "/GorillaPanel", {0, 1000, 2000, 0, 0}, keys::kCheckLocking},
        {Kind::Snake, "/SnakePanel", {0, 600, 1500, 4000}, keys::kCheckLockingTwo},
    };
    // The snake flag must still be absent after the gorilla row has run: each kind is seeded by
    // its own first opening only.
    for (const Case& c : cases) {
        EXPECT_FALSE(has(c.flag));
        open(c.kind);
        for (size_t i = 0; i < c.stored.size(); ++i) {
            const std::string key = c.kind == Kind::Gorilla ? keys::gorillaPrice(i) : keys::snakePrice(i);
            EXPECT_TRUE(has(key)) << key;
            EXPECT_EQ(get(key), c.stored[i]) << key;
        }
        EXPECT_EQ(get(c.flag), 1);
        EXPECT_EQ(buttons(c.panel), kOwned);  // creature 0 in view, owned
        EXPECT_EQ(price(c.panel).text, "0");
        // One operand is made a std::string so that the text is compared and not the two pointers.
        EXPECT_TRUE(
            shown(std::string(c.panel == std::string("/GorillaPanel") ? "/Gorillas/G0" : "/Snakes/S0")));
    }
    // Gorillas 3 and 4 are written owned at every opening, whatever the list says; snakes have no such step.
    set(keys::gorillaPrice(3), 900);
    set(keys::snakePrice(3), 900);
    open(Kind::Gorilla);
    EXPECT_EQ(get(keys::gorillaPrice(3)), 0);
    open(Kind::Snake);
    EXPECT_EQ(get(keys::snakePrice(3)), 900);
}

TEST_F(PricedCarousel, LaterOpeningsMirrorTheStoredPrices) {
    open(Kind::Gorilla);
    set(keys::gorillaPrice(1), 0);
    set(keys::gorillaPrice(2), 2500);
    open(Kind::Gorilla);
    // The flag is already set, so storage wins over the scene's list: gorilla 1 is owned at 0 and
    // gorilla 2 costs 2500, not 2000.
    EXPECT_EQ(gorilla().cost, (std::vector<int>{0, 0, 2500, 0, 0}));
    gorilla().ClickRight();
    EXPECT_EQ(buttons("/GorillaPanel"), kOwned);
    EXPECT_EQ(price("/GorillaPanel").text, "0");
    gorilla().ClickRight();
    EXPECT_EQ(buttons("/GorillaPanel"), kLocked);
    EXPECT_EQ(price("/GorillaPanel").text, "2500");
    // A stored price of gorilla 0 is always put back to owned.
    set(keys::gorillaPrice(0), 300);
    open(Kind::Gorilla);
    EXPECT_EQ(get(keys::gorillaPrice(0)), 0);
}

TEST_F(PricedCarousel, BrowsingWrapsAndTheSelectionFollowsLockedOnesToo) {
    open(Kind::Gorilla);
    // From 0 a step left wraps to 4, the last of the five gorillas.
    gorilla().ClickLeft();
    EXPECT_EQ(gorilla().index, 4);
    EXPECT_TRUE(shown("/Gorillas/G4"));
    gorilla().ClickRight();
    EXPECT_EQ(gorilla().index, 0);
    EXPECT_FALSE(shown("/Gorillas/G4"));
    gorilla().ClickRight();  // locked gorilla 1
    // The static selection moves with the view, before anything is bought, so a locked gorilla can
    // be the selected one.
    EXPECT_EQ(gorillaSelection::playerSelectionIndex, 1);
    EXPECT_EQ(gorillaSelection::checkAnimal, 1);
    EXPECT_EQ(buttons("/GorillaPanel"), kLocked);
    EXPECT_EQ(price("/GorillaPanel").text, "1000");
    EXPECT_EQ(clicksOn("/GorillaPanel"), 3);

    open(Kind::Snake);
    snake().ClickLeft();
    EXPECT_EQ(snake().index, 3);
    EXPECT_EQ(snakeSelection::playerSelectionIndex, 3);
    snake().ClickRight();
    EXPECT_EQ(snake().index, 0);
}

TEST_F(PricedCarousel, OnlyTheGorillaCarouselShowsThePriceBoxWhenBrowsing) {
    open(Kind::Gorilla);
    // The box is hidden by hand first; if it is visible after the click, the click must have shown
    // it.
    find("/GorillaPanel/PriceBox")->setActive(false);
    gorilla().ClickRight();
    EXPECT_TRUE(shown("/GorillaPanel/PriceBox"));
    open(Kind::Snake);
    find("/SnakePanel/PriceBox")->setActive(false);
    snake().ClickRight();
    EXPECT_FALSE(shown("/SnakePanel/PriceBox"));
}

TEST_F(PricedCarousel, ACreatureCostsStrictlyLessThanTheCoins) {
    struct Case {
        Kind kind;
        int position, coins;
        bool bought;
    };
    // Having exactly the price is refused: 2000 coins do not buy the 2000 gorilla, while 2001 do
    // and leave 1.
    const Case cases[] = {
        {Kind::Gorilla, 2, 2000, false}, {Kind::Gorilla, 2, 2001, true}, {Kind::Gorilla, 1, 999, false},
        {Kind::Snake, 3, 4000, false},   {Kind::Snake, 3, 4001, true},   {Kind::Snake, 1, 601, true},
    };
    for (const Case& c : cases) {
        // The carousel opens at the creature named by the static checkAnimal. Without the reset, a
        // row would start where the last one stopped, and the `position` clicks below would land
        // on the wrong creature.
        resetFrontendStatics();
        const bool g = c.kind == Kind::Gorilla;
        const std::string panel = g ? "/GorillaPanel" : "/SnakePanel";
        // The price is written back before each opening because an earlier row may have bought the
        // creature and left 0. Seeding does not repair that, as it runs only once per kind.
        const std::string key = g ? keys::gorillaPrice(c.position) : keys::snakePrice(c.position);
        set(key, g ? std::vector<int>{0, 1000, 2000}[c.position]
                   : std::vector<int>{0, 600, 1500, 4000}[c.position]);
        open(c.kind, c.coins);
        for (int i = 0; i < c.position; ++i) g ? gorilla().ClickRight() : snake().ClickRight();
        g ? gorilla().buyButton() : snake().buyButton();
        const std::string where =
            panel + " " + std::to_string(c.position) + " with " + std::to_string(c.coins);
        // Only the chosen list is indexed, so position 3 is valid for snakes; a gorilla row has to
        // stay within 0 to 2.
        const int cost = g ? std::vector<int>{0, 1000, 2000}[c.position]
                           : std::vector<int>{0, 600, 1500, 4000}[c.position];
        // A refused purchase must leave both the price and the coins untouched, and the message is
        // its only visible result.
        if (!c.bought) {
            EXPECT_TRUE(shown(panel + "/Message")) << where;
            EXPECT_EQ(get(key), cost) << where;
            EXPECT_EQ(get(keys::kScore), c.coins) << where;
            continue;
        }
        EXPECT_FALSE(shown(panel + "/Message")) << where;
        // Buying is recorded by storing a price of 0, and the loaded cost list has to change with
        // it, since the scene is not reopened.
        EXPECT_EQ(get(key), 0) << where;
        EXPECT_EQ(get(keys::kScore), c.coins - cost) << where;
        EXPECT_EQ(at<Text>(panel + "/Coins").text, std::to_string(c.coins - cost)) << where;
        EXPECT_EQ(buttons(panel), kOwned) << where;
        EXPECT_EQ(price(panel).text, "Purchased") << where;
        EXPECT_EQ(g ? gorilla().cost[c.position] : snake().cost[c.position], 0) << where;
    }
}

// "Purchased" is green; the next price shown is in the text's own colour again.
TEST_F(PricedCarousel, PriceTextsAfterAPurchaseUseTheNormalColour) {
    open(Kind::Gorilla, 5000);
    // Taken as a copy, because price() returns the live text whose colour the purchase changes.
    const Color normal = price("/GorillaPanel").color;
    gorilla().ClickRight();
    gorilla().buyButton();
    const Color green = price("/GorillaPanel").color;
    EXPECT_GT(green.g, green.r);
    EXPECT_FALSE(green == normal);
    gorilla().ClickRight();
    EXPECT_EQ(price("/GorillaPanel").text, "2000");
    EXPECT_TRUE(price("/GorillaPanel").color == normal);
}

TEST_F(PricedCarousel, OpeningAtTheOfferedCreatureAndNeverOutsideTheList) {
    struct Case {
        int checkAnimal, opensAt;
    };
    // The list has five gorillas, so 5 is the first index past its end; that and -1 both open at
    // 0.
    for (const Case& c : {Case{2, 2}, Case{4, 4}, Case{5, 0}, Case{-1, 0}}) {
        resetFrontendStatics();
        gorillaSelection::checkAnimal = c.checkAnimal;
        open(Kind::Gorilla);
        EXPECT_EQ(gorilla().index, c.opensAt) << c.checkAnimal;
        EXPECT_EQ(gorillaSelection::playerSelectionIndex, c.opensAt) << c.checkAnimal;
        // Only gorillas 1 and 2 have a price above 0, so these two show the locked buttons.
        EXPECT_EQ(buttons("/GorillaPanel"), c.opensAt == 1 || c.opensAt == 2 ? kLocked : kOwned);
        EXPECT_EQ(price("/GorillaPanel").text,
                  std::to_string(std::vector<int>{0, 1000, 2000, 0, 0}[c.opensAt]));
        seconds(1.05);
        // Creatures stand 10 units apart: opening at 4 brings the camera to x = 40 once its move
        // has ended.
        EXPECT_NEAR(find("/Rig/Cam")->transform().localPosition().x, c.opensAt * 10, 1e-3);
    }
}

TEST_F(PricedCarousel, SelectingALockedSnakeFallsBackToTheFirst) {
    open(Kind::Snake);
    snake().ClickRight();
    // With no coins, snake 1 is locked at 600. Selecting it resets the index and both statics to 0
    // before the loading panel shows, and all four models are hidden.
    snake().SelectButton();
    EXPECT_EQ(snake().index, 0);
    EXPECT_EQ(snakeSelection::checkAnimal, 0);
    EXPECT_EQ(snakeSelection::playerSelectionIndex, 0);
    EXPECT_TRUE(shown("/SnakePanel/Loading"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(shown("/Snakes/S" + std::to_string(i)));

    // The gorilla carousel has no such fallback: the locked gorilla 1 stays selected and loading
    // starts with it.
    open(Kind::Gorilla);
    gorilla().ClickRight();
    gorilla().SelectButton();
    EXPECT_EQ(gorilla().index, 1);
    EXPECT_EQ(gorillaSelection::playerSelectionIndex, 1);
    EXPECT_TRUE(shown("/GorillaPanel/Loading"));
}

TEST_F(PricedCarousel, JumpsShowTheirCreatureWithoutHidingTheOneInView) {
    open(Kind::Gorilla);
    // Unlike ClickLeft and ClickRight, a jump does not hide the creature it leaves, so two models
    // are visible at once.
    gorilla().moveCamera(2);
    EXPECT_TRUE(shown("/Gorillas/G0"));
    EXPECT_TRUE(shown("/Gorillas/G2"));
    EXPECT_EQ(gorilla().index, 2);
    EXPECT_EQ(gorillaSelection::checkAnimal, 2);
    EXPECT_EQ(buttons("/GorillaPanel"), kLocked);
    // Goes to gorilla 0 even though 3 and 4 are owned as well. The buttons are refreshed but the
    // price text is not, so it keeps the 2000 of gorilla 2.
    gorilla().selectUnlockObject();
    EXPECT_EQ(gorilla().index, 0);
    EXPECT_EQ(gorillaSelection::playerSelectionIndex, 0);
    EXPECT_EQ(buttons("/GorillaPanel"), kOwned);
    EXPECT_EQ(price("/GorillaPanel").text, "2000");  // left as it was
    EXPECT_TRUE(shown("/Gorillas/G2"));
    // The snake component registers no operation of this name, so scene data cannot call it there.
    EXPECT_EQ(snake().type().findOp("moveCamera"), nullptr);
}

TEST_F(PricedCarousel, BackClearsItsKindAndTheLoadersGoToTheLevelSelection) {
    open(Kind::Snake);
    snake().Back();
    EXPECT_EQ(get(keys::kSnakeMode), 0);
    snake().loadScene();  // "Level_Selection" is not in the build list: nothing happens
    frames(1);
    EXPECT_EQ(sceneName(), "DinoSelection");
    // Differs from the call above only in its capital L, yet this one does reach the level
    // selection, within the five frames given.
    snake().LoadScene();
    frames(5);
    EXPECT_EQ(sceneName(), "LevelHandler");
}

}  // namespace
}  // namespace colossal::test
