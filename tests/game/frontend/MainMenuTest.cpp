/*
 * Exercises the home scene: the menu's buttons and the daily reward panel that may cover it on
 * opening. Coins, claim count and last claimed day live in the preference store, and the static
 * coin cache and the coin text must follow the store after each change. The reward tests choose
 * the date before opening the menu, because opening compares today's day of the year with the
 * stored one and decides between panel and menu. Claiming then pays the step given by the claim
 * count and records the day.
 */
#include <climits>

#include "FrontendFixture.h"
#include "platform/ui/Text.h"

namespace colossal::test {
namespace {

class MainMenu : public FrontendScene {
protected:
    void open() {
        load(1);
        frames(1);
    }
    MainScene& menu() { return at<MainScene>("/Menu"); }
};

TEST_F(MainMenu, OpeningPublishesTheMenuAndShowsTheStoredCoins) {
    set(keys::kScore, 777);
    // Time is stopped beforehand so that the 1 read after loading proves that opening the menu
    // restores it. No frame is run, so the load alone must do all that is checked below.
    engine.setTimeScale(0);
    load(1);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(MainScene::instance.get(), &menu());
    EXPECT_EQ(MainScene::score, 777);
    EXPECT_EQ(at<Text>("/Coins").text, "777");
    load(2);
    EXPECT_EQ(MainScene::instance.get(), nullptr);  // never outlives its scene
}

// 2147483600 + 450 would pass INT_MAX by 403, so the sum is held at INT_MAX instead of
// overflowing. A negative balance is added to as it stands: -100 + 450 = 350.
TEST_F(MainMenu, DailyRewardCoinsAreAddedToTheStoredCoinsUpToTheLargestAmount) {
    const struct {
        int stored, reward, after;
    } cases[] = {{100, 450, 550}, {2147483600, 450, INT_MAX}, {INT_MAX, 2000, INT_MAX}, {-100, 450, 350}};
    for (const auto& c : cases) {
        set(keys::kScore, c.stored);
        open();
        MainScene::score = 5;  // the cache is refreshed from the store, not added to
        menu().dailyRewardAddCoins(c.reward);
        EXPECT_EQ(get(keys::kScore), c.after) << c.stored;
        EXPECT_EQ(MainScene::score, c.after);
        EXPECT_EQ(at<Text>("/Coins").text, std::to_string(c.after));
    }
}

TEST_F(MainMenu, ExitAsksFirstAndNoLeavesEverythingAsItWas) {
    open();
    menu().Exit();
    EXPECT_TRUE(shown("/ExitDialog"));
    menu().ButtonNo();
    EXPECT_FALSE(shown("/ExitDialog"));
    EXPECT_FALSE(services.quitRequested());
    EXPECT_EQ(sceneName(), "Home");
    menu().Exit();
    menu().ButtonYes();
    EXPECT_TRUE(services.quitRequested());
    // Exit, No, Exit and Yes each play one click.
    EXPECT_EQ(clicksOn("/Menu"), 4);
}

TEST_F(MainMenu, PlayShowsTheLoadingPanelAndLeavesTheRestToIt) {
    open();
    menu().Play();
    EXPECT_TRUE(shown("/Loading"));
    // Play by itself never switches the scene; the panel has to call LoadNext, which the test does
    // by hand after seeing that two frames change nothing.
    frames(2);
    EXPECT_EQ(sceneName(), "Home");
    menu().LoadNext();
    frames(1);
    EXPECT_EQ(sceneName(), "DinoSelection");
}

TEST_F(MainMenu, ContinueLoadsTheNextSceneAtOnce) {
    open();
    // Unlike Play, this requests the switch directly, so a single frame is enough to arrive.
    menu().Continue();
    EXPECT_EQ(clicksOn("/Menu"), 1);
    frames(1);
    EXPECT_EQ(sceneIndex(), 2);
}

// The fixture's links: privacy https, more games ftp (never opened), game page https.
TEST_F(MainMenu, WebButtonsOpenTheirPagesOnlyWithNetworkAndOnlyOverHttp) {
    open();
    // The offline round comes first, so the opened list must still be empty before the same three
    // calls are repeated with network.
    services.setNetworkReachable(false);
    menu().privacyPolicy();
    menu().MoreGames();
    menu().FeedBack();
    EXPECT_TRUE(services.opened.empty());
    services.setNetworkReachable(true);
    menu().privacyPolicy();
    menu().MoreGames();
    menu().FeedBack();
    EXPECT_EQ(services.opened,
              (std::vector<std::string>{"https://privacy.example.org/", "https://store.example.org/app"}));
    EXPECT_TRUE(clicks.empty());  // the web buttons play no click
}

TEST_F(MainMenu, TheShippedLinksAreWebAddresses) {
    // Builds an engine on the shipped data directory instead of the fixture's scenes, so a bad
    // address in the real data fails here.
    Engine shipped(COLOSSAL_DATA_DIR);
    shipped.services = &services;
    for (WebLink l : {WebLink::PrivacyPolicy, WebLink::MoreGames, WebLink::GamePage})
        EXPECT_TRUE(isWebAddress(webLinkAddress(l))) << webLinkAddress(l);
}

// ---------------------------------------------------------------- daily reward

class DailyReward : public MainMenu {
protected:
    Check_Daily_Reward& reward() { return at<Check_Daily_Reward>("/Daily"); }
    // Character i - 1 stands for day i; "1100000" means two claims in the current round.
    std::string marks() {
        std::string s;
        for (int i = 1; i <= 7; ++i) s += shown("/Daily/Day" + std::to_string(i) + "/Got") ? '1' : '0';
        return s;
    }
    // Opens the menu on a day; when the reward panel shows, claims it and closes it as the scene's
    // close control does. Returns the coins the claim added (0 when no panel showed).
    int visit(const std::string& day) {
        // The date must be set before open(), which is when the panel decides whether to show.
        services.setDate(day);
        const int before = get(keys::kScore);
        open();
        if (!shown("/Daily")) return 0;
        EXPECT_FALSE(shown("/MainMenu"));
        EXPECT_TRUE(shown("/Daily/Close"));
        reward().ClaimReward();
        find("/Daily")->setActive(false);
        find("/MainMenu")->setActive(true);
        EXPECT_FALSE(shown("/Daily/Close"));
        return get(keys::kScore) - before;
    }
};

TEST_F(DailyReward, FirstLaunchPaysTheFirstRewardAtOnce) {
    services.setDate("2026-06-01");  // day 152
    open();
    // With no day stored, opening writes yesterday's, 152 - 1 = 151. It differs from today, so the
    // first reward is available at once, and the claim then stores 152.
    EXPECT_EQ(get(keys::kMyDailyReward), 151);
    EXPECT_TRUE(Check_Daily_Reward::DailyRewardAvailable);
    EXPECT_TRUE(shown("/Daily"));
    EXPECT_FALSE(shown("/MainMenu"));
    EXPECT_EQ(get(keys::kDayNo), 0);
    EXPECT_EQ(marks(), "0000000");
    reward().ClaimReward();
    EXPECT_EQ(get(keys::kScore), 450);
    EXPECT_EQ(at<Text>("/Coins").text, "450");
    EXPECT_EQ(get(keys::kDayNo), 1);
    EXPECT_EQ(get(keys::kMyDailyReward), 152);
    EXPECT_EQ(marks(), "1000000");
    EXPECT_FALSE(Check_Daily_Reward::DailyRewardAvailable);
}

TEST_F(DailyReward, TheClaimCountStopsAtTheLargestNumber) {
    services.setDate("2026-06-01");
    set(keys::kDayNo, INT_MAX);
    open();
    reward().ClaimReward();
    EXPECT_EQ(get(keys::kDayNo), INT_MAX);
}

TEST_F(DailyReward, OnTheFirstOfJanuaryTheStoredDayStartsAtZero) {
    services.setDate("2027-01-01");
    open();
    // Yesterday is computed as 1 - 1 = 0, not as the last day of the old year. Zero still differs
    // from day 1, so the panel shows.
    EXPECT_EQ(get(keys::kMyDailyReward), 0);
    EXPECT_TRUE(shown("/Daily"));
}

TEST_F(DailyReward, ASecondClaimTheSameDayOnlyShowsTheMessageForFiveSeconds) {
    open();
    reward().ClaimReward();
    reward().ClaimReward();
    EXPECT_EQ(get(keys::kScore), 450);
    EXPECT_EQ(get(keys::kDayNo), 1);
    EXPECT_TRUE(shown("/Daily/Message"));
    // The two waits add up to 4.9 and 5.1 seconds, one on each side of the five-second limit.
    seconds(4.9);
    EXPECT_TRUE(shown("/Daily/Message"));
    seconds(0.2);
    EXPECT_FALSE(shown("/Daily/Message"));
    // Opening the menu again the same day shows no panel.
    open();
    EXPECT_FALSE(shown("/Daily"));
    EXPECT_TRUE(shown("/MainMenu"));
}

TEST_F(DailyReward, SevenDaysPayTheSevenStepsWhateverTheGaps) {
    // The gaps run from one day to several months and cross a year's end. Steps depend on the
    // number of claims alone, so no gap resets or skips one; the seven amounts add up to 8550.
    const char* days[] = {"2026-06-01", "2026-06-02", "2026-06-09", "2026-08-30",
                          "2027-01-01", "2027-01-02", "2027-03-15"};
    const int coins[] = {450, 700, 1000, 1200, 1500, 1700, 2000};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(visit(days[i]), coins[i]) << days[i];
        EXPECT_EQ(get(keys::kDayNo), i + 1);
        // A second visit on the same day pays nothing and shows no panel.
        EXPECT_EQ(visit(days[i]), 0) << days[i];
    }
    EXPECT_EQ(get(keys::kScore), 8550);
}

// After the seventh the steps start again; the marks show the claims of the current round.
TEST_F(DailyReward, AfterTheSeventhTheStepsStartAgain) {
    set(keys::kDayNo, 6);
    services.setDate("2026-06-01");
    open();
    EXPECT_EQ(marks(), "1111110");
    reward().ClaimReward();
    EXPECT_EQ(get(keys::kScore), 2000);
    EXPECT_EQ(marks(), "1111111");
    struct Step {
        const char* day;
        int coins;
        const char* marksBefore;
        const char* marksAfter;
    };
    // The count is 7 when the first row opens, and 7 wraps to step 0: the marks are blank again
    // and the claim pays 450. The full row of marks is seen only between the seventh claim and the
    // next opening.
    const Step steps[] = {{"2026-06-02", 450, "0000000", "1000000"},
                          {"2026-06-03", 700, "1000000", "1100000"},
                          {"2026-06-04", 1000, "1100000", "1110000"}};
    for (const Step& s : steps) {
        services.setDate(s.day);
        const int before = get(keys::kScore);
        open();
        ASSERT_TRUE(shown("/Daily")) << s.day;
        EXPECT_EQ(marks(), s.marksBefore) << s.day;
        reward().ClaimReward();
        EXPECT_EQ(get(keys::kScore) - before, s.coins) << s.day;
        EXPECT_EQ(marks(), s.marksAfter) << s.day;
    }
    EXPECT_EQ(get(keys::kDayNo), 10);
    // Counts that storage holds outside the steps still pay from the table.
    set(keys::kDayNo, -3);
    services.setDate("2026-07-01");
    EXPECT_EQ(visit("2026-07-01"), 1500);
}

TEST_F(DailyReward, SettingTheClockBackMakesARewardAvailableAgain) {
    EXPECT_EQ(visit("2026-06-10"), 450);
    EXPECT_EQ(visit("2026-06-10"), 0);
    // The stored day is compared for being different, not for being later, so day 160 after day
    // 161 pays the second step.
    EXPECT_EQ(visit("2026-06-09"), 700);
    // Only the day of the year counts: the same day a year later pays nothing.
    EXPECT_EQ(visit("2027-06-09"), 0);
}

}  // namespace
}  // namespace colossal::test
