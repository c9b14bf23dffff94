#pragma once
// Advances every active Animator once a frame on game time (a time scale of 0 holds them), after the
// frame's updates, sequences and delayed calls. Also keeps the controllers read from data, one per file.
#include <map>
#include <memory>
#include <string>

#include "platform/core/ComponentSystem.h"

namespace colossal {

class Animator;
class AnimatorController;
class SceneLibrary;

// Stepped in AnimationSystem.cpp, where Animator is complete.
extern template class ComponentSystem<Animator>;

class AnimationSystem : public ComponentSystem<Animator> {
public:
    // Throws DataError.
    std::shared_ptr<const AnimatorController> controller(SceneLibrary& library, const std::string& file);

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace colossal
