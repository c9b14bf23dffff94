/*
 * Polls the daily-reward statics each update and touches the panel's controls only when the step
 * to show changes.
 */
#include "frontend/DailyRewardView.h"

#include "frontend/Check_Daily_Reward.h"
#include "frontend/Visibility.h"
#include "platform/ui/Button.h"

namespace colossal {

void DailyRewardView::onEnable() {
    // -2 is neither a step nor the -1 for nothing to claim, so enabling redraws in either case.
    shownStep_ = -2;
    apply();
}

void DailyRewardView::update() { apply(); }

void DailyRewardView::apply() {
    const bool available = Check_Daily_Reward::DailyRewardAvailable;
    // Availability is folded into the step: a claim at step 3 turns it to -1, so one comparison
    // catches both changes.
    const int step = available ? Check_Daily_Reward::stepOf(Check_Daily_Reward::RewardDayNo) : -1;
    if (step == shownStep_) return;
    shownStep_ = step;
    for (int i = 0; i < static_cast<int>(todayMarks.size()); ++i) setShownAt(*this, todayMarks, i, i == step);
    if (Button* b = claim.get()) b->interactable = available;
    setShown(ready, available);
    setShown(waiting, !available);
}

void DailyRewardView::describe(Describe<DailyRewardView>& d) {
    COLOSSAL_FIELDS(d, todayMarks, claim, ready, waiting);
}

}  // namespace colossal
