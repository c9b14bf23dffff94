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
        COLOSSAL_FIELDS(d, loadingPanel, dailyRewardPanel);
        COLOSSAL_STATICS(d, instance);
        COLOSSAL_FIELDS(d, dialogexit, buttonSound);
        COLOSSAL_SOUND_CLIPS(d, buttonSound);
        COLOSSAL_STATICS(d, score);
        COLOSSAL_FIELDS(d, scoretext);
        COLOSSAL_OPS(d, Play, LoadNext, Continue, Exit, ButtonYes, ButtonNo, privacyPolicy, MoreGames,
                     FeedBack, dailyRewardAddCoins);
    }
};

}  // namespace colossal
