/*
 * Opens the day's reward by comparing the stored day number with today's, and pays it on a claim.
 * checkreward sets the availability and today's number, start and onEnable load the claim count,
 * and ClaimReward works from all three, so they must have run before it.
 */
#include "frontend/Check_Daily_Reward.h"

#include "frontend/MainScene.h"
#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

// The second modulo keeps negative counts in range too: 9 gives 2, and -1 gives 6, so the result
// can index kDailyRewardCoins directly.
int Check_Daily_Reward::stepOf(int claimed) {
    const int n = static_cast<int>(kDailyRewardCoins.size());
    return ((claimed % n) + n) % n;
}

void Check_Daily_Reward::awake() { checkreward(); }

// Only the day-of-year numbers are compared: any other day, earlier or later, in any year, pays again.
void Check_Daily_Reward::checkreward() {
    CurrentDayNo = engine().services ? engine().services->date().dayOfYear : localDateNow().dayOfYear;
    if (prefs::has(keys::kMyDailyReward)) {
        if (prefs::get(keys::kMyDailyReward) == CurrentDayNo) {
            DailyRewardAvailable = false;
            return;
        }
    } else {
        // With no claim stored yet, a number that differs from today's is saved, so the reward
        // stays open on later checks today.
        prefs::set(keys::kMyDailyReward, CurrentDayNo - 1);
    }
    DailyRewardAvailable = true;
    setShown(mainmenu, false);
}

void Check_Daily_Reward::start() {
    if (!prefs::has(keys::kDayNo)) prefs::set(keys::kDayNo, 0);
    RewardDayNo = prefs::get(keys::kDayNo);
    showMarks();
}

void Check_Daily_Reward::onEnable() {
    setShown(BackButton, true);
    RewardDayNo = prefs::get(keys::kDayNo);
    showMarks();
}

void Check_Daily_Reward::onDisable() { setShown(BackButton, false); }

// The marks of the current round of seven: a completed round starts again with no marks.
void Check_Daily_Reward::showMarks() {
    // After 7 claims this is 0 and no mark shows; after 9 the first two do.
    const int claimed = stepOf(RewardDayNo);
    const auto& marks = DayWiseData.receivedIcon;
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) setShown(marks[i], i < claimed);
}

void Check_Daily_Reward::ClaimReward() {
    if (!DailyRewardAvailable) {
        setShown(messaege, true);
        // The method is named by a string, so renaming messeageFunction means changing it here as
        // well.
        invoke("messeageFunction", kMessageSeconds);
        return;
    }
    // Cleared before the payout, so a second press gets the message instead of more coins.
    DailyRewardAvailable = false;
    const int step = stepOf(RewardDayNo);
    // The marks come from scene data and may be fewer than seven; a missing one only warns and the
    // claim goes on.
    if (step < static_cast<int>(DayWiseData.receivedIcon.size()))
        setShown(DayWiseData.receivedIcon[step], true);
    else
        warnIndex(&DayWiseData, step);
    prefs::set(keys::kMyDailyReward, CurrentDayNo);
    prefs::set(keys::kDayNo, saturatingAdd(RewardDayNo, 1));
    if (MainScene* menu = MainScene::instance.get()) menu->dailyRewardAddCoins(kDailyRewardCoins[step]);
}

void Check_Daily_Reward::messeageFunction() { setShown(messaege, false); }

}  // namespace colossal
