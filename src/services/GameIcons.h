#pragma once

namespace colossal {

// Hands the game's icons to the sprite atlas; once, at start, before a renderer is made.
void registerGameIcons();

}  // namespace colossal
