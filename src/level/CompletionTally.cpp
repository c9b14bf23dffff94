/*
 * Takes the score as its target whenever the panel is enabled and counts both texts up to it on
 * unscaled time, since completion sets the time scale to 0.
 */
#include "level/CompletionTally.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/GameHandler.h"
#include "platform/ui/Text.h"

namespace colossal {

void CompletionTally::onEnable() {
    target_ = GameHandler::currentscore;  // what the completion has just paid
    elapsed_ = 0;
    show(0);
}

void CompletionTally::update() {
    if (elapsed_ >= seconds) return;
    elapsed_ += time().unscaledDeltaTime;
    // Capped at 1 so that the frame overshooting the end does not count past the target; 0.6 s of
    // 1.2 s shows 50 of 100.
    const float share = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
    show(static_cast<int>(std::lround(static_cast<float>(target_) * share)));
}

void CompletionTally::show(int value) {
    if (Text* t = points.get()) t->text = std::to_string(value);
    if (Text* t = coins.get()) t->text = "+" + std::to_string(value);
}

void CompletionTally::describe(Describe<CompletionTally>& d) { COLOSSAL_FIELDS(d, points, coins, seconds); }

}  // namespace colossal
