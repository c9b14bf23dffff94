#pragma once
// The engine's half of the program's wiring, called from main: its component types (the names scene
// files and the console use) and its systems, in the order each frame runs them.
namespace colossal {

class Engine;

// Registers every engine component type and the checks of the engine's data files. Once per process.
void registerEngineComponents();

// Adds the engine's systems to the engine, in frame order.
void installEngineSystems(Engine& engine);

}  // namespace colossal
