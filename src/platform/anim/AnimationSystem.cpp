#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
void AnimationSystem::update(float dt) {
    // Animators enabled by an event during this pass start with the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->step(dt);
    animators_.compact();
}

int& AnimationSystem::slotOf(Animator& a) { return a.systemSlot_; }

void AnimationSystem::sceneOpened(Scene& scene) {
    // Animators that were enabled before this system was added.
    std::vector<Animator*> found;
    scene.root().getComponentsInChildren(found);
    for (Animator* a : found)
        if (a->isActiveAndEnabled()) animators_.add(*a);
}

void AnimationSystem::sceneClosing(Scene&) { animators_.clear(); }

void AnimationSystem::add(Animator& a) { animators_.add(a); }

void AnimationSystem::remove(Animator& a) { animators_.remove(a); }

std::shared_ptr<const AnimatorController> AnimationSystem::controller(SceneLibrary& library,
                                                                      const std::string& file) {
    std::string key = library.resolve(file);
    if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
    auto c = AnimatorController::load(library, file);
    controllers_[key] = c;
    return c;
}

}  // namespace colossal
