#pragma once
// The wiring check of a built scene or prefab: every reference field that is not declared optional
// must point at something once the file's fields are set. Run once when a file is built, before any
// component wakes, so a broken scene is reported at load (and by --check-data), not every frame.
#include <string>
#include <vector>

namespace colossal {

class Object;

// One line per required reference left unset, under `root` and its children (inactive ones
// included), in file order: "scenes/level.json: /Canvas/Hud: Game_Dailogue.HealthBar: ...".
std::vector<std::string> unsetReferences(const Object& root, const std::string& file);

}  // namespace colossal
