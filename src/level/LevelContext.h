#pragma once
// What the components of the open level share, found through its scene and ended with it: the
// level's run, the setup each creature kind published, the camera that follows the creature and the
// creature itself.
// The single-instance statics the game's rules name (the setups', the follow camera's) stay as they
// are; the level's own code reaches these through here.
#include <array>

#include "level/LevelRun.h"
#include "platform/core/Component.h"

namespace colossal {

class FollowCamera;
class LevelSetup;

struct LevelContext {
    // A pointer to an interface of a component, valid while the component lives.
    template <class I>
    struct Published {
        Ref<Component> owner;
        I* what = nullptr;
        I* get() const { return owner ? what : nullptr; }
    };

    LevelRun run;
    std::array<Published<LevelSetup>, 3> setups;  // by creature kind
    Published<FollowCamera> followCamera;         // the follower created last
    Ref<Object> creature;                         // the creature in play: the controller started last

    // The open scene's context; with no scene open, an empty one that keeps nothing.
    static LevelContext& current();
};

}  // namespace colossal
