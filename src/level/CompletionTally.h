#pragma once
// The completion panel's account: the level's points and the coins they paid, counted up from 0 on
// real time (the game stands still behind the panel).
#include "platform/core/Component.h"

namespace colossal {

class Text;

class CompletionTally : public Component {
public:
    Ref<Text> points;
    Ref<Text> coins;
    float seconds = 1.2f;  // the count-up

    void onEnable() override;
    void update() override;
    static void describe(Describe<CompletionTally>& d);

private:
    void show(int value);
    int target_ = 0;
    float elapsed_ = 0;
};

}  // namespace colossal
