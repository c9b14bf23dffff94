/*
 * Plays the splash scene, the notice scene and the loading panel in simulated time, and checks the
 * state shortly before and shortly after each deadline. Operations such as the consent button are
 * called directly on their components. The consent keys they leave in the store decide whether a
 * later start waits for the player or goes straight on to the menu.
 */
#include "FrontendFixture.h"
#include "frontend/LoadSplash.h"
#include "frontend/Load_Scene.h"
#include "frontend/StartImagecontroller.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace colossal::test {
namespace {

class Splash : public FrontendScene {
protected:
    // The tests read the picture's state from its Animator, so the animation system is added to
    // what the base fixture sets up.
    Splash() { engine.addSystem(std::make_unique<AnimationSystem>()); }
    std::string state() { return at<Animator>("/Picture").currentState(); }
};

TEST_F(Splash, FirstStartWaitsForConsentThenShowsBothPicturesAndTheMenu) {
    load(0);
    // Thirty seconds are far longer than the whole picture sequence, so the scene must be waiting
    // for the button and not for a timer.
    seconds(30);
    EXPECT_EQ(sceneName(), "Splash");
    EXPECT_TRUE(shown("/Consent"));
    EXPECT_FALSE(shown("/Picture"));

    at<StartImagecontroller>("/Splash").On_AgreeButton();
    EXPECT_EQ(get(keys::kGdprConsentAd), 1);
    EXPECT_FALSE(shown("/Consent"));
    EXPECT_TRUE(shown("/Picture"));
    EXPECT_FALSE(shown("/Picture/Game"));
    frames(2);
    EXPECT_EQ(state(), "Shown");  // the publisher's picture
    // 4.9 s and then 0.2 s more enclose the five-second mark: the picture must hold until then and
    // begin to fade right after it.
    seconds(4.9);
    EXPECT_EQ(state(), "Shown");
    seconds(0.2);
    EXPECT_EQ(state(), "Hidden");  // the 1-s fade
    EXPECT_FALSE(shown("/Picture/Game"));
    // The fade began at about 5 s. At 5.9 s the second picture must still be off, and at 6.1 s it
    // must be on.
    seconds(0.8);
    EXPECT_FALSE(shown("/Picture/Game"));
    seconds(0.2);
    EXPECT_TRUE(shown("/Picture/Game"));  // the game's picture
    EXPECT_EQ(state(), "Shown");
    // The second picture also stands for five seconds: at about 10.9 s the splash is still there,
    // and at 11.2 s the menu has replaced it.
    seconds(4.8);
    EXPECT_EQ(sceneName(), "Splash");
    seconds(0.3);
    EXPECT_EQ(sceneName(), "Home");
    EXPECT_EQ(sceneIndex(), 1);
}

TEST_F(Splash, LaterStartsSkipTheConsentDialog) {
    set(keys::kGdprConsentAd, 1);
    load(0);
    EXPECT_FALSE(shown("/Consent"));
    EXPECT_TRUE(shown("/Picture"));
    // 5 s, 1 s of fade and 5 s make 11 s; the extra 0.1 s leaves room for the switch.
    seconds(11.1);
    EXPECT_EQ(sceneName(), "Home");
}

TEST_F(Splash, ThePrivacyButtonOpensThePageWithoutTestingTheNetwork) {
    load(0);
    services.setNetworkReachable(false);
    at<StartImagecontroller>("/Splash").On_PrivacyButton();
    EXPECT_EQ(services.opened, (std::vector<std::string>{"https://privacy.example.org/"}));
    // Reading the privacy page does not count as consent, so the dialog stays open.
    EXPECT_TRUE(shown("/Consent"));
}

TEST_F(Splash, TheNoticeWaitsOnTheFirstStartAndTheMenuFollowsFourSecondsLater) {
    load("scenes/notice.json");
    engine.setTimeScale(0);
    frames(1);
    EXPECT_EQ(timeScale(), 1);
    // The key is stored as soon as the notice is up, before any button is pressed. That is why the
    // second load further down skips the notice.
    EXPECT_EQ(get(keys::kConsent), 1);
    seconds(10);
    EXPECT_TRUE(shown("/Notice"));
    EXPECT_EQ(sceneName(), "Notice");

    // Unlike the consent dialog's privacy button, this one does nothing while the network is
    // unreachable. The count of 1 after the second press shows that the first was dropped, not
    // queued.
    services.setNetworkReachable(false);
    at<LoadSplash>("/Splash").PrivacyPolicy();
    EXPECT_TRUE(services.opened.empty());
    services.setNetworkReachable(true);
    at<LoadSplash>("/Splash").PrivacyPolicy();
    EXPECT_EQ(services.opened.size(), 1u);

    at<LoadSplash>("/Splash").MainMenu();
    EXPECT_FALSE(shown("/Notice"));
    seconds(3.9);
    EXPECT_EQ(sceneName(), "Notice");
    seconds(0.2);
    EXPECT_EQ(sceneName(), "Home");

    // Once the notice was shown, the next start goes straight on.
    load("scenes/notice.json");
    frames(1);
    EXPECT_FALSE(shown("/Notice"));
    seconds(4.1);
    EXPECT_EQ(sceneName(), "Home");
}

// ---------------------------------------------------------------- the loading panel

TEST_F(Splash, ChatingTypesTheSentenceAfterWhatTheTextHeld) {
    load("scenes/loader.json");
    frames(1);
    Text& line = at<Text>("/Panel/Line");
    at<Load_Scene>("/Panel").Chating();
    std::vector<std::string> seen;
    for (int f = 0; f < 30; ++f) {
        // Records the text only when it changes, so the list holds each stage once, in order,
        // however many frames it lasts.
        if (seen.empty() || seen.back() != line.text) seen.push_back(line.text);
        frames(1);
        if (f == 4) {
            EXPECT_EQ(line.text, "> a");  // 5 frames in: still before 0.1 s
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"> a", "> ab", "> abc"}));
    EXPECT_EQ(line.text, "> abc");
}

TEST_F(Splash, ChatingWaitsTypingSpeedBetweenCharacters) {
    load("scenes/loader.json");
    frames(1);
    Text& line = at<Text>("/Panel/Line");
    at<Load_Scene>("/Panel").Chating();
    // The first character appears within the call itself. The second is still missing after 5
    // frames and there after 7; the third is there after 13.
    EXPECT_EQ(line.text, "> a");
    frames(5);
    EXPECT_EQ(line.text, "> a");
    frames(2);
    EXPECT_EQ(line.text, "> ab");
    frames(6);
    EXPECT_EQ(line.text, "> abc");
}

TEST_F(Splash, LoadScreenLoadsTheBuildIndexHeldWithTheBar) {
    load("scenes/loader.json");
    engine.setTimeScale(0);
    frames(1);
    EXPECT_EQ(timeScale(), 1);
    auto& panel = at<Load_Scene>("/Panel");
    panel.load_screen(3);
    EXPECT_EQ(panel.asyn->buildIndex, 3);
    // The load is started with activation held back, which keeps the loader scene on screen while
    // the bar fills. The bar reads 0.45 after two frames, and the third frame lets the new scene
    // in.
    EXPECT_FALSE(panel.asyn->allowSceneActivation);
    EXPECT_EQ(at<Image>("/Panel/Bar").fillAmount(), 0);
    frames(2);
    EXPECT_FLOAT_EQ(at<Image>("/Panel/Bar").fillAmount(), 0.45f);
    EXPECT_EQ(sceneName(), "Loader");
    frames(1);
    EXPECT_EQ(sceneName(), "LevelHandler");
}

}  // namespace
}  // namespace colossal::test
