#include "level/LevelRun.h"

namespace colossal {

LevelRun& LevelRun::current() {
    static LevelRun run;
    return run;
}

void LevelRun::begin() { current() = LevelRun{}; }

bool LevelRun::claimCompletion() {
    if (completionScheduled || completed) return false;
    completionScheduled = true;
    return true;
}

}  // namespace colossal
