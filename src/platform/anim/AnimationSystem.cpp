#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLibrary.h"

namespace colossal {
void AnimationSystem::update(float dt) {
    // Animators enabled by an event during this pass start with the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->step(dt);
    if (!holes_) return;
    size_t w = 0;
    for (Animator* a : animators_) {
        if (!a) continue;
        a->systemSlot_ = static_cast<int>(w);
        animators_[w++] = a;
    }
    animators_.resize(w);
    holes_ = false;
}

void AnimationSystem::sceneOpened(Scene& scene) {
    // Animators that were enabled before this system was added.
    std::vector<Animator*> found;
    scene.root().getComponentsInChildren(found);
    for (Animator* a : found)
        if (a->isActiveAndEnabled() && a->systemSlot_ < 0) add(*a);
}

void AnimationSystem::sceneClosing(Scene&) {
    for (Animator* a : animators_)
        if (a) a->systemSlot_ = -1;
    animators_.clear();
    holes_ = false;
}

void AnimationSystem::add(Animator& a) {
    if (a.systemSlot_ >= 0) return;
    a.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    int s = a.systemSlot_;
    if (s >= 0 && s < static_cast<int>(animators_.size()) && animators_[s] == &a) {
        animators_[s] = nullptr;
        holes_ = true;
    }
    a.systemSlot_ = -1;
}

std::shared_ptr<const AnimatorController> AnimationSystem::controller(SceneLibrary& library,
                                                                      const std::string& file) {
    std::string key = library.resolve(file);
    if (auto it = controllers_.find(key); it != controllers_.end()) return it->second;
    auto c = AnimatorController::load(library, file);
    controllers_[key] = c;
    return c;
}

}  // namespace colossal
