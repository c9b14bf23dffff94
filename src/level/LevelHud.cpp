/*
 * Renders the level load for the description as JSON, giving null while no load has been stored in
 * asyn.
 */
#include "level/LevelHud.h"

#include "platform/core/Engine.h"

namespace colossal {

Json LevelHud::asynState() const {
    if (!asyn) return nullptr;
    return {{"name", asyn->name},
            {"buildIndex", asyn->buildIndex},
            {"progress", asyn->progress},
            {"allowSceneActivation", asyn->allowSceneActivation},
            {"isDone", asyn->isDone}};
}

}  // namespace colossal
