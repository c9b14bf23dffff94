/*
 * Each update first retries when due, then posts a notice if the store's problem text has changed
 * to another non-empty one.
 */
#include "platform/prefs/SavingWatch.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/NoticeBoard.h"

namespace colossal {

void SavingWatch::update(float) {
    PrefStore* store = engine_.prefs;
    if (!store) return;
    const double now = engine_.time().realtime;
    if (!store->saveProblem().empty() && now - lastTry_ >= kRetrySeconds) {
        lastTry_ = now;
        store->retrySaving();
    }
    // Read after the retry, so a successful save resets told_ and a later failure is announced
    // again.
    const std::string& problem = store->saveProblem();
    if (problem == told_) return;
    told_ = problem;
    if (problem.empty()) return;
    if (auto* board = engine_.system<NoticeBoard>()) board->post("progress cannot be saved: " + problem, now);
}

}  // namespace colossal
