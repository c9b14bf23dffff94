#pragma once
// The level's loading routines: the next level scene of an environment, held until it is ready and
// shown on the loading panel's bar, and the creature selection, which takes at least 10 s of game
// time on its slider. Each runs as a timed sequence of the HUD's holder.
#include "platform/core/Component.h"

namespace colossal {

struct LevelHud;

class LevelLoading {
public:
    static constexpr int kEnv1LevelScene = 4;  // build indices of the two level scenes
    static constexpr int kEnv2LevelScene = 5;

    LevelLoading(Component& holder, LevelHud& hud) : holder_(holder), hud_(hud) {}

    void level(int buildIndex);
    void selection();

private:
    Sequence loadLevel(int buildIndex);
    Sequence loadSelection();

    Component& holder_;
    LevelHud& hud_;
};

}  // namespace colossal
