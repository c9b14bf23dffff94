#pragma once
// The three creature kinds share one implementation of everything that differs between them only
// in a key, a list or a static: this table holds those differences.
#include <array>
#include <string>
#include <vector>

namespace colossal {

enum class Kind { Dino = 0, Gorilla = 1, Snake = 2 };

struct CreatureKind {
    Kind kind;
    const char* name;             // "dino", "gorilla", "snake"
    const char* modeKey;          // holds 1 for the current kind
    const char* demoKey;          // the kind last chosen with a kind button
    const char* currentLevelKey;  // 1-based level being played
    const char* levelLockKey;     // number of open levels
    const char* selectionClass;   // carousel class that owns the selection statics
    const char* setupClass;       // level-setup class of the kind
    int lastSetupIndex;           // highest creature index the level setup handles
    std::array<float, 4> scales;  // creature scale for levels 1, 2, 3, 4 and above
    // Selection statics: the creature to be played and the carousel's next opening position.
    int& playerSelectionIndex;
    int& checkAnimal;
    int index() const { return static_cast<int>(kind); }
};

// In the order the game tests the kind keys: dino, gorilla, snake.
const std::array<CreatureKind, 3>& creatureKinds();
const CreatureKind& creatureKind(Kind k);
// The kinds whose mode key holds 1, in table order (normally exactly one).
std::vector<const CreatureKind*> currentKinds();

// The dino setup sizes a creature of this name by its own table (it is modelled larger).
inline constexpr const char* kSpecialDinoName = "AllosaurusVer1.2";
inline constexpr std::array<float, 4> kSpecialDinoScales = {0.5f, 0.6f, 0.7f, 0.8f};

}  // namespace colossal
