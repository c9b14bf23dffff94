#pragma once
// The Challenge objectives, shared by the three creature kinds: one row per level, and the count
// check that a meal runs in the counting levels.
#include <cstdint>

namespace colossal {

class Game_Dailogue;

struct ObjectiveRow {
    int level;
    bool counting;    // levels 1-3: eat animals and people, then reach the score
    int first;        // totalTarget: animals (counting) or buses (target levels)
    int second;       // totalTarget1: people (counting) or buildings (target levels)
    int scoreTarget;  // also the "SuccessScore" of the level
    uint8_t targets;  // bit i: HUD objective item i shown (0 animals, 1 people, 2 buses, 3 buildings)
    bool checkTarget0, checkTarget1;  // HUD groups of the first and second objective
    uint8_t leveling;                 // bit i: radiation-signal group i shown
};

// Null outside 1..10.
const ObjectiveRow* objectiveRow(int level);
// The score target of a level; 0 outside 1..10.
int scoreTargetFor(int level);

// The count check, run by the meal handler after it has counted the eaten person or animal, for the
// current kind's level: the energy raise, and when the level's condition holds, the counters clamped
// to their targets, their texts rewritten and checkTarget set. Levels other than 1..3 change nothing.
// `hud` may be null: the raise and the texts are skipped, the counters and the flag still change.
// True when the condition held.
bool applyCountCheck(int level, Game_Dailogue* hud);

}  // namespace colossal
