#pragma once
// Advances every active Animator once a frame on game time (a time scale of 0 holds them), after the
// frame's updates, sequences and delayed calls. Also keeps the controllers read from data, one per file.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SlotList.h"
#include "platform/core/System.h"

namespace colossal {

class Animator;
class AnimatorController;
class SceneLibrary;

class AnimationSystem : public System {
public:
    void update(float dt) override;
    void sceneOpened(Scene& scene) override;
    void sceneClosing(Scene& scene) override;

    void add(Animator& a);
    void remove(Animator& a);
    // Throws DataError.
    std::shared_ptr<const AnimatorController> controller(SceneLibrary& library, const std::string& file);

private:
    static int& slotOf(Animator& a);
    SlotList<Animator> animators_{slotOf};  // null where one left during a step
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace colossal
