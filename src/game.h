#pragma once
// The game's half of the program's wiring, called from main.
#include "platform/app/App.h"

namespace colossal {

// Registers every component type of the game under its class name (the names scene files, bindings
// and the console use), the check of the game's own data files and the game's UI icons (the sprite
// atlas's). Once per process.
void registerGameComponents();

// The game's name: the window's title, and the id of its saved progress, caches and messages.
AppIdentity gameIdentity();

}  // namespace colossal
