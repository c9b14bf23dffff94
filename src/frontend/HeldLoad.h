#pragma once
// The held scene load the loading screens share: the next scene is prepared while the screen runs,
// its progress shows on a bar, and the switch is allowed once the scene is ready (progress 0.9).
#include <memory>

#include "platform/core/Codec.h"

namespace colossal {

class Image;
struct SceneLoad;

inline constexpr float kSceneReady = 0.9f;

// One frame of a held load. Returns true when the load is over (switched or failed), so the routine
// ends; otherwise shows the progress on `bar` (when given; 1 once ready) and allows the switch at 0.9.
// A load that failed on its own is left by reopening the screen (reopenAfterFailedLoad).
bool stepHeldLoad(SceneLoad* load, Image* bar);

// After a held load failed (a bad scene file, a scene not in the build list; null `load`): the scene the
// player is on is opened afresh, so its loading panel goes and it is playable again. The engine has
// logged the fault and told the player. A load that a newer one replaced changes nothing.
void reopenAfterFailedLoad(const SceneLoad* load);

// The load at once that ends a loading panel: when the scene cannot be opened, the screen reopens as
// after a failed held load, so the panel goes.
void loadBehindPanel(int buildIndex);

// A screen's running load as the console reads it (its `asyn` field): name, index, progress, allowed,
// done; null when none has begun.
Json sceneLoadJson(const std::shared_ptr<SceneLoad>& load);

}  // namespace colossal
