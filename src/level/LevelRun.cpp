/*
 * Keeps the run record in the current level context, where begin() resets it and the first
 * completion claim wins.
 */
#include "level/LevelRun.h"

#include "level/LevelContext.h"

namespace colossal {

LevelRun& LevelRun::current() { return LevelContext::current().run; }

void LevelRun::begin() { current() = LevelRun{}; }

bool LevelRun::claimCompletion() {
    if (completionScheduled || completed) return false;
    completionScheduled = true;
    return true;
}

}  // namespace colossal
