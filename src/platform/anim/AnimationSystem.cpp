/*
 * Supplies the one instantiation of the Animator stepping code that the header declares extern,
 * and caches controllers so that animators naming the same file share one.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {

template class ComponentSystem<Animator>;

std::shared_ptr<const AnimatorController> AnimationSystem::controller(SceneLibrary& library,
                                                                      const std::string& file) {
    // Keyed by the resolved name, so different spellings that resolve alike share an entry. A load
    // that throws stores nothing, and the next request tries again.
    std::string key = library.resolve(file);
    if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
    auto c = AnimatorController::load(library, file);
    controllers_[key] = c;
    return c;
}

}  // namespace colossal
