#pragma once
// How the daily reward reads: today's tile stands out while its reward waits, and the claim control
// is pressable only then; once claimed it says that the next reward comes tomorrow. The claimed
// days' marks are Check_Daily_Reward's own.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Button;

class DailyRewardView : public Component {
public:
    std::vector<Ref<Object>> todayMarks;  // one per reward step: the highlight of that day's tile
    Ref<Button> claim;
    Ref<Object> ready;    // the claim control's face while a reward waits
    Ref<Object> waiting;  // its face once today's reward is claimed

    void onEnable() override;
    void update() override;
    static void describe(Describe<DailyRewardView>& d);

private:
    void apply();
    int shownStep_ = -2;  // the step shown as today, -1 for none; -2 before the first look
};

}  // namespace colossal
