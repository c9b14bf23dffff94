#pragma once
// The game's half of the program's wiring, called from main.
namespace colossal {

// Registers every component type of the game under its class name (the names scene files, bindings
// and the console use), and the check of the game's own data files. Once per process.
void registerGameComponents();

}  // namespace colossal
