/*
 * Builds the table of kinds once, on first use, and finds rows by kind or by saved mode key. Each
 * row refers to its own entries in the two arrays here, so writing through a const CreatureKind
 * still changes the shared selection.
 */
#include "state/CreatureKind.h"

#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {
int g_playerSelectionIndex[3] = {0, 0, 0};
int g_checkAnimal[3] = {0, 0, 0};
}  // namespace

const std::array<CreatureKind, 3>& creatureKinds() {
    static const std::array<CreatureKind, 3> kinds = {{
        {Kind::Dino, "dino", keys::kDinoMode, keys::kDemoDinoMode, "CurrentLevel", "LevelLock", "DinoSelection",
         "ScriptHolder", 11, {3.0f, 3.5f, 4.0f, 5.0f}, g_playerSelectionIndex[0], g_checkAnimal[0]},
        {Kind::Gorilla, "gorilla", keys::kGorillaMode, keys::kDemoGorillaMode, "CurrentLevel_Two", "LevelLock_Two",
         "gorillaSelection", "ScriptHolder_Two", 9, {1.3f, 1.6f, 1.8f, 2.0f}, g_playerSelectionIndex[1],
         g_checkAnimal[1]},
        {Kind::Snake, "snake", keys::kSnakeMode, keys::kDemoSnakeMode, "CurrentLevel_Three", "LevelLock_Three",
         "snakeSelection", "ScriptHolder_Three", 9, {6.0f, 6.3f, 6.5f, 7.0f}, g_playerSelectionIndex[2],
         g_checkAnimal[2]},
    }};
    return kinds;
}

// The enum value is the row index, so the table must keep the enum's order.
const CreatureKind& creatureKind(Kind k) { return creatureKinds()[static_cast<int>(k)]; }

// Empty when no mode key holds 1. The pointers stay valid for the whole run, as the table is
// static.
std::vector<const CreatureKind*> currentKinds() {
    std::vector<const CreatureKind*> out;
    for (const CreatureKind& k : creatureKinds())
        if (prefs::get(k.modeKey) == 1) out.push_back(&k);
    return out;
}

}  // namespace colossal
