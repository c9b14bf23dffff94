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
bool stepHeldLoad(SceneLoad* load, Image* bar);

// A screen's running load as the console reads it (its `asyn` field): name, index, progress, allowed,
// done; null when none has begun.
Json sceneLoadJson(const std::shared_ptr<SceneLoad>& load);

}  // namespace colossal
