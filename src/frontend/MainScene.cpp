/*
 * Handles the main menu's buttons, the daily reward panel and the coin total that other screens
 * use through the static score. Play only raises the loading panel and LoadNext does the switch,
 * while Continue calls LoadNext directly. Exit opens a dialog whose Yes and No buttons quit or
 * close it.
 */
#include "frontend/MainScene.h"

#include "frontend/Check_Daily_Reward.h"
#include "frontend/ClickSound.h"
#include "frontend/Coins.h"
#include "frontend/HeldLoad.h"
#include "frontend/Visibility.h"
#include "frontend/WebLinks.h"
#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void MainScene::awake() {
    engine().setTimeScale(1);
    instance = this;
    refreshCoins(scoretext);
}

void MainScene::onDestroy() {
    // Another MainScene may have registered itself before this one is destroyed; its pointer must
    // survive.
    if (instance == this) instance = nullptr;
}

void MainScene::onEnable() {
    if (!dailyRewardPanel) return;
    // Must run before DailyRewardAvailable is read below. The panel is only ever opened here, not
    // hidden.
    if (auto* reward = need<Check_Daily_Reward>(*dailyRewardPanel)) reward->checkreward();
    if (Check_Daily_Reward::DailyRewardAvailable) dailyRewardPanel->setActive(true);
}

// Leaving the scene is up to the loading panel, which calls LoadNext when its animation ends.
void MainScene::Play() {
    playClick(*this, buttonSound);
    setShown(loadingPanel, true);
}

void MainScene::LoadNext() {
    // If the next scene cannot be opened, loadBehindPanel reopens this one, so the loading panel
    // does not stay up.
    if (Scene* s = engine().scene()) loadBehindPanel(s->buildIndex + 1);
}

void MainScene::Continue() {
    playClick(*this, buttonSound);
    LoadNext();
}

void MainScene::Exit() {
    playClick(*this, buttonSound);
    setShown(dialogexit, true);
}

void MainScene::ButtonYes() {
    playClick(*this, buttonSound);
    if (engine().services) engine().services->quit();
}

void MainScene::ButtonNo() {
    playClick(*this, buttonSound);
    setShown(dialogexit, false);
}

// The web buttons play no click and do nothing without network.
void MainScene::privacyPolicy() { openWebLink(WebLink::PrivacyPolicy, true); }
void MainScene::MoreGames() { openWebLink(WebLink::MoreGames, true); }
void MainScene::FeedBack() { openWebLink(WebLink::GamePage, true); }

void MainScene::dailyRewardAddCoins(int coins) {
    // Starts from the stored balance, not from score, so an outdated score cannot overwrite it:
    // 500 stored plus 100 makes both 600.
    score = saturatingAdd(prefs::get(keys::kScore), coins);
    showCoins(scoretext);
    prefs::set(keys::kScore, score);
}

}  // namespace colossal
