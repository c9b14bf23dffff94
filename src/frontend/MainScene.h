#pragma once
// The main menu ("Home"): the coins, Play and Continue on to the selection screens, Exit with its
// confirmation, three web pages, and the daily-reward panel when a reward is waiting. It also owns the
// coin display cache `score` that every front-end screen refreshes from the stored coins ("Score").
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace colossal {

class MainScene : public Component {
public:
    Ref<Object> loadingPanel;
    Ref<Object> dailyRewardPanel;  // carries Check_Daily_Reward; hidden until a reward is waiting
    static inline Ref<MainScene> instance;
    Ref<Object> dialogexit;
    std::string buttonSound;
    static inline int score = 0;
    Ref<Text> scoretext;

    void Play();
    void LoadNext();
    void Continue();
    void Exit();
    void ButtonYes();
    void ButtonNo();
    void privacyPolicy();
    void MoreGames();
    void FeedBack();
    void dailyRewardAddCoins(int coins);

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    static void describe(Describe<MainScene>& d) {
        d.field("loadingPanel", &MainScene::loadingPanel)
            .field("dailyRewardPanel", &MainScene::dailyRewardPanel)
            .staticField("instance", &MainScene::instance)
            .field("dialogexit", &MainScene::dialogexit)
            .field("buttonSound", &MainScene::buttonSound)
            .staticField("score", &MainScene::score)
            .field("scoretext", &MainScene::scoretext)
            .op("Play", &MainScene::Play)
            .op("LoadNext", &MainScene::LoadNext)
            .op("Continue", &MainScene::Continue)
            .op("Exit", &MainScene::Exit)
            .op("ButtonYes", &MainScene::ButtonYes)
            .op("ButtonNo", &MainScene::ButtonNo)
            .op("privacyPolicy", &MainScene::privacyPolicy)
            .op("MoreGames", &MainScene::MoreGames)
            .op("FeedBack", &MainScene::FeedBack)
            .op("dailyRewardAddCoins", &MainScene::dailyRewardAddCoins);
    }
};

}  // namespace colossal
