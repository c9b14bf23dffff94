// Next from the completion dialog: the following level and its score target, the creature offers,
// and the two loading routines.
#include <set>

#include "../../TestRegistry.h"
#include "LevelFixture.h"
#include "platform/ui/Slider.h"

namespace colossal::test {
namespace {

// Presses Next on a completed level and checks the two ways onward: a creature is offered and the
// selection scene loads after ten seconds of game time, or the following level loads behind a held
// progress bar. The tests tell them apart by checkAnimal, the number of the offered creature or 0,
// and by asyn, which is set once the level load starts. Coins, prices and ownership decide between
// the two, so they must be stored before Next is pressed. Several tests go through many rounds on
// one store and have to rewrite those values each time.
class Next : public LevelScene {
protected:
    // A completed level of `kind` at `level` with ENV1 chosen; Next pressed.
    void completeAndNext(Kind kind, int level) {
        set(keys::kEnv1, 1);
        set(keys::kEnv2, 0);
        open(kind, level);
        hud().dialogue.Complete();
        hud().dialogue.Btn_Next();
    }
    bool levelLoadStarted() { return hud().dialogue.asyn != nullptr; }
    // Frames until the scene changes (at most `limit` seconds); the game time that took.
    double runUntilSwitch(double limit = 20) {
        const double t0 = engine.time().time;
        Scene* before = engine.scene();
        // Scenes are compared by pointer because ENV1 can follow ENV1 under the same name. The
        // limit counts frames, 1200 for 20 s, so the loop ends even when game time stands still.
        for (int i = 0; i < static_cast<int>(limit * 60) && engine.scene() == before; ++i) frames(1);
        return engine.time().time - t0;
    }
};

TEST_F(Next, FromLevelThreeOffersAnAffordableDino) {
    set(keys::kScore, 2500);
    // 2500 coins lie in the first Dino's band and that Dino is not owned, so it is offered. The
    // level still advances to 4, whose target is 120.
    completeAndNext(Kind::Dino, 3);
    EXPECT_EQ(get("CurrentLevel"), 4);
    EXPECT_EQ(get(keys::kSuccessScore), 120);
    EXPECT_EQ(DinoSelection::checkAnimal, 1);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("/Dialogs/CompletePanel"));
    EXPECT_TRUE(shown("/UI"));
    EXPECT_FALSE(levelLoadStarted());
    const double took = runUntilSwitch();
    EXPECT_EQ(sceneName(), "DinoSelection");
    EXPECT_GE(took, 10.0);
    // The upper bound leaves about six frames after the ten seconds for the switch itself.
    EXPECT_LT(took, 10.1);
}

TEST_F(Next, FromLevelThreeWithTheDinoOwnedLoadsTheLevelOfTheEnvironment) {
    for (const auto& [env1, env2, scene] : {std::tuple{1, 0, "ENV1"}, std::tuple{0, 1, "ENV2"}}) {
        SCOPED_TRACE(scene);
        set(keys::kScore, 2500);
        set(keys::selectedHorse(1), 1);
        set(keys::kEnv1, env1);
        set(keys::kEnv2, env2);
        // Does not go through completeAndNext, which would overwrite the environment keys with
        // ENV1.
        open(Kind::Dino, 3);
        hud().dialogue.Complete();
        hud().dialogue.Btn_Next();
        EXPECT_EQ(get("CurrentLevel"), 4);
        EXPECT_EQ(DinoSelection::checkAnimal, 0);
        EXPECT_TRUE(shown("/Dialogs/Load"));
        runUntilSwitch(1);
        EXPECT_EQ(sceneName(), scene);
    }
}

TEST_F(Next, AfterLevelTenARandomEarlierLevelWithItsTargetAndNoOffer) {
    // Indexed by level: level 4 reads 120 and level 9 reads 270. Entry 0 only fills the place,
    // since the drawn level is at least 1.
    const int targets[] = {0, 50, 80, 100, 120, 150, 200, 230, 250, 270, 300};
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        set(keys::kScore, 2500);  // an offer would hold after an ordinary level
        set(keys::gorillaPrice(1), 1500);
        completeAndNext(Kind::Gorilla, 10);
        const int level = get("CurrentLevel_Two");
        ASSERT_GE(level, 1);
        ASSERT_LE(level, 9);
        EXPECT_EQ(get(keys::kSuccessScore), targets[level]);
        EXPECT_EQ(gorillaSelection::checkAnimal, 0);
        EXPECT_TRUE(levelLoadStarted());
        EXPECT_EQ(get("LevelLock_Two"), 0);  // Next itself opens nothing
        drawn.insert(level);
    }
    // A loose bound: five different levels out of nine in 40 draws rules out a constant or very
    // narrow draw without fixing the sequence.
    EXPECT_GE(drawn.size(), 5u);
}

// One row of the offer table. The values in owned mean different things by kind: for Dino, 1 marks
// the creature as owned, while for Gorilla and Snake the value is a price, where 0 means owned and
// a positive price means it can still be offered.
struct OfferCase {
    Kind kind;
    int coins;
    int coinCache;
    std::vector<std::pair<std::string, int>> owned;  // ownership keys written first
    int offered;                                     // 0: no offer, the next level loads
};

TEST_F(Next, OfferBandsAtTheirEdges) {
    // Band edges are exclusive: 500 and 3000 coins offer nothing, 501 and 2999 offer the first
    // Dino. Gorilla and Snake have two bands that meet at 10000, which itself offers nothing. A
    // band has one candidate and no fallback: at 10001 coins with only Animal1 priced, the second
    // gorilla counts as owned and the first is not offered instead.
    const std::vector<OfferCase> cases = {
        {Kind::Dino, 500, 0, {}, 0},
        {Kind::Dino, 501, 0, {}, 1},
        {Kind::Dino, 2999, 0, {}, 1},
        {Kind::Dino, 3000, 0, {}, 0},
        {Kind::Dino, 3001, 0, {}, 2},
        {Kind::Dino, 7999, 0, {}, 2},
        {Kind::Dino, 8000, 0, {}, 0},
        {Kind::Dino, 8001, 0, {}, 3},
        {Kind::Dino, 11999, 0, {}, 3},
        {Kind::Dino, 12000, 0, {}, 0},
        {Kind::Dino, 12001, 0, {}, 4},
        {Kind::Dino, 18001, 0, {}, 5},
        {Kind::Dino, 24001, 0, {}, 6},
        {Kind::Dino, 29999, 0, {}, 6},
        {Kind::Dino, 30000, 0, {}, 0},
        {Kind::Dino, 50000, 0, {}, 0},    // the seventh reads the menu's coin cache...
        {Kind::Dino, 100, 30001, {}, 7},  // ...whatever is stored
        {Kind::Dino, 2500, 0, {{"SelectedHorse1", 1}}, 0},
        {Kind::Dino, 2500, 0, {{"SelectedHorse1", 2}}, 1},  // only 1 means owned
        {Kind::Dino, 5000, 0, {{"SelectedHorse2", 1}}, 0},
        {Kind::Dino, 100, 30001, {{"SelectedHorse7", 1}}, 0},
        {Kind::Gorilla, 2000, 0, {}, 0},  // an absent price reads 0: owned
        {Kind::Gorilla, 1000, 0, {{"Animal1", 1500}}, 0},
        {Kind::Gorilla, 1001, 0, {{"Animal1", 1500}}, 1},
        {Kind::Gorilla, 9999, 0, {{"Animal1", 1500}}, 1},
        {Kind::Gorilla, 10000, 0, {{"Animal1", 1500}, {"Animal2", 3000}}, 0},
        {Kind::Gorilla, 10001, 0, {{"Animal1", 1500}, {"Animal2", 3000}}, 2},
        {Kind::Gorilla, 10001, 0, {{"Animal1", 1500}}, 0},
        {Kind::Snake, 1001, 0, {{"Animal_Snake1", 900}}, 1},
        {Kind::Snake, 1001, 0, {{"Animal1", 900}}, 0},  // the gorilla's key is not the snake's
        {Kind::Snake, 999999, 0, {{"Animal_Snake2", 5}}, 2},
        {Kind::Snake, 10000, 0, {{"Animal_Snake2", 5}}, 0},
    };
    for (const OfferCase& c : cases) {
        std::string what =
            std::string(creatureKind(c.kind).name) + " with " + std::to_string(c.coins) + " coins";
        for (auto& [key, v] : c.owned) what += ", " + key + "=" + std::to_string(v);
        SCOPED_TRACE(what);
        // Keys stay in the store from row to row, so ownership and prices are cleared before this
        // row's own are written. A cleared price counts as owned, so a Gorilla or Snake row must
        // name each price it needs.
        for (int n = 1; n <= 7; ++n) set(keys::selectedHorse(n), 0);
        for (int n = 1; n <= 2; ++n) set(keys::gorillaPrice(n), 0), set(keys::snakePrice(n), 0);
        for (auto& [key, v] : c.owned) set(key, v);
        // checkAnimal keeps its value across levels; without the reset, an offer from an earlier
        // row could pass for this one's.
        for (const CreatureKind& k : creatureKinds()) k.checkAnimal = 0;
        MainScene::score = c.coinCache;
        set(keys::kScore, c.coins);
        // No points are set before completing. Even one paid coin would turn a row with 500 coins
        // into one with 501 and change the expected offer.
        completeAndNext(c.kind, 5);
        EXPECT_EQ(creatureKind(c.kind).checkAnimal, c.offered);
        EXPECT_EQ(levelLoadStarted(), c.offered == 0);
        EXPECT_EQ(get(creatureKind(c.kind).currentLevelKey), 6);
        EXPECT_EQ(get(keys::kSuccessScore), 200);
    }
}

// Watches the loading bar of a level until the level ends: what each frame showed, and the last.
class FillProbe : public Component {
public:
    // Static because the probe ends with its level while the test reads the results afterwards.
    // The -1 makes the final check fail if onDisable never ran.
    static inline std::vector<float> seen;
    static inline float atSwitch = -1;
    void update() override { seen.push_back(object().getComponent<Image>()->fillAmount()); }
    void onDisable() override { atSwitch = object().getComponent<Image>()->fillAmount(); }
    static void describe(Describe<FillProbe>&) {}
};

TEST_F(Next, TheHeldLevelLoadFillsTheBarAndSwitchesFromNineTenths) {
    set(keys::selectedHorse(1), 1);
    set(keys::kEnv1, 1);
    open(Kind::Dino, 1);
    useTestComponent<FillProbe>("FillProbe");
    find("/Dialogs/Load/Fill")->addComponent<FillProbe>();
    FillProbe::seen.clear();
    hud().dialogue.Complete();
    hud().dialogue.Btn_Next();
    // This shared pointer keeps the load readable after the switch has ended the HUD that also
    // holds it.
    std::shared_ptr<SceneLoad> load = hud().dialogue.asyn;
    ASSERT_TRUE(load);
    std::vector<float> progress;
    for (int i = 0; i < 20 && !load->isDone; ++i) {
        EXPECT_FALSE(load->allowSceneActivation);  // held until the routine sees 0.9
        // Recorded before the frame runs, so it is the value the routine can read during that
        // frame.
        progress.push_back(load->progress);
        frames(1);
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_EQ(sceneName(), "ENV1");
    EXPECT_EQ(get("CurrentLevel"), 2);
    // Each frame shows the progress the routine read the frame before; 1 once it read 0.9.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.back(), 0.9f);
    // Starts at 1 because the first fill has no earlier reading to match. Each loop round stores
    // one progress value and then runs one frame, in which the probe adds at most one fill, so i -
    // 1 stays in range.
    for (size_t i = 1; i < FillProbe::seen.size(); ++i)
        EXPECT_FLOAT_EQ(FillProbe::seen[i], progress[i - 1]) << i;
    for (float f : FillProbe::seen) EXPECT_LE(f, 1.0f);
    EXPECT_EQ(FillProbe::atSwitch, 1.0f);
}

TEST_F(Next, TheSelectionLoadNeverSwitchesBeforeTenSecondsOfGameTime) {
    set(keys::kScore, 600);
    completeAndNext(Kind::Dino, 2);
    ASSERT_EQ(DinoSelection::checkAnimal, 1);
    // The slider belongs to ENV1 and may be read only before the switch; its last use is at 9.9 s.
    Slider* slider = find("/Dialogs/Load/Slider")->getComponent<Slider>();
    seconds(5);
    EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
    EXPECT_EQ(text("/Dialogs/Load/Percent"),
              "<size=35>" + std::to_string(std::lround(slider->value() * 100)) + "%</size>");
    // A paused game holds the load: its time is game time.
    engine.setTimeScale(0);
    // Twice the full wait in frames, yet none of it counts while the time scale is 0.
    seconds(20);
    EXPECT_EQ(sceneName(), "ENV1");
    engine.setTimeScale(1);
    // Brings game time to 9.9 s, just short of the switch; the 0.2 s that follow carry it past
    // ten.
    seconds(4.9);
    EXPECT_EQ(sceneName(), "ENV1");
    EXPECT_LT(slider->value(), 1.0f);
    seconds(0.2);
    EXPECT_EQ(sceneName(), "DinoSelection");
}

TEST_F(Next, AStoredLevelOutsideItsRangeIsNotAdvanced) {
    for (int level : {0, 99}) {
        SCOPED_TRACE(level);
        set(keys::kSuccessScore, 77);
        set(keys::kScore, 2500);
        // No snake price is stored, so no offer can take the place of the level load, which starts
        // even though level and target stay as they were.
        completeAndNext(Kind::Snake, level);
        EXPECT_EQ(get("CurrentLevel_Three"), level);
        EXPECT_EQ(get(keys::kSuccessScore), 77);
        EXPECT_TRUE(levelLoadStarted());
    }
}

TEST_F(Next, WithoutAKindOnlyTheDialogCloses) {
    for (const CreatureKind& k : creatureKinds()) set(k.modeKey, 0);
    set(keys::kEnv1, 1);
    openAsIs();
    hud().dialogue.Complete();
    hud().dialogue.Btn_Next();
    EXPECT_FALSE(shown("/Dialogs/CompletePanel"));
    EXPECT_TRUE(shown("/UI"));
    EXPECT_FALSE(levelLoadStarted());
    // With no kind current, Next leaves the clock as Complete stopped it.
    EXPECT_EQ(timeScale(), 0);
    // These 720 frames are far more than a held level load takes, so a load started by mistake
    // would show as a scene change.
    seconds(12);
    EXPECT_EQ(sceneName(), "ENV1");
}

}  // namespace
}  // namespace colossal::test
