/*
 * Hands out the open scene's own context, or a static fallback when no scene is open.
 */
#include "level/LevelContext.h"

#include "platform/core/Engine.h"

namespace colossal {

LevelContext& LevelContext::current() {
    if (Scene* scene = Component::engine().scene()) return scene->context<LevelContext>();
    static LevelContext detached;
    // Wiped on each such call, so earlier writes do not reach the next caller.
    detached = LevelContext{};
    return detached;
}

}  // namespace colossal
