#pragma once
// How a blow is felt, in one place for every source (attacks, footsteps, collapses, explosions):
// the camera shakes by the blow's strength and its distance from the camera, a blow that lands holds
// the frame for a moment, and big ones duck the music. Strength: 0..1 (a footstep about 0.1, a
// collapse 0.7, an explosion 1). Nothing here touches the game's rules.
#include <string>

#include "platform/core/Math.h"

namespace colossal::impact {

void felt(Vec3 where, float strength, bool landed);
// The camera's picture pushed in towards what it looks at for a moment (a meal), by this many metres.
void punchIn(float metres);
// A one-shot sound placed in the world (quieter further from the camera); nothing without the
// level's impact sound player.
void sound(const std::string& clip, Vec3 where, float volume = 1);

}  // namespace colossal::impact
