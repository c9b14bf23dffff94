#pragma once
// The daily reward of the main menu: once per calendar day (by day of the year) a reward of coins
// that grows over seven steps. After the seventh the steps start again from the first.
#include <array>

#include "frontend/DailyRewardData.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace colossal {

// Coins of reward step 0..6.
inline constexpr std::array<int, 7> kDailyRewardCoins = {450, 700, 1000, 1200, 1500, 1700, 2000};

class Check_Daily_Reward : public Component {
public:
    Ref<Text> messaege;  // shown for 5 s when Claim finds nothing to claim
    DailyRewardData DayWiseData;
    Ref<Object> BackButton;             // the close control: shown while the panel is
    Ref<Object> mainmenu;               // the main-menu controls, hidden while a reward waits
    static inline int RewardDayNo = 0;  // rewards claimed so far ("dayno")
    static inline bool DailyRewardAvailable = true;
    static inline int CurrentDayNo = 0;  // today's day of the year

    static constexpr float kMessageSeconds = 5;

    void checkreward();
    void ClaimReward();
    void messeageFunction();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // The reward step of a claim count, and how many marks of the current round are claimed.
    static int stepOf(int claimed);

    static void describe(Describe<Check_Daily_Reward>& d) {
        COLOSSAL_FIELDS(d, messaege, DayWiseData, BackButton, mainmenu);
        COLOSSAL_STATICS(d, RewardDayNo, DailyRewardAvailable, CurrentDayNo);
        COLOSSAL_OPS(d, checkreward, ClaimReward, messeageFunction);
    }

private:
    void showMarks();
};

}  // namespace colossal
