/*
 * Holds the table of level objectives and judges the counting levels. applyCountCheck() takes its
 * targets from Globalscript, not from the table, so they must have been copied there before a meal
 * is checked. It uses the level number only to choose which counters matter, then reports success
 * through its result and Game_Dailogue::checkTarget.
 */
#include "level/Objectives.h"

#include <array>
#include <string>

#include "level/Game_Dailogue.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Globalscript.h"

namespace colossal {
namespace {

constexpr uint8_t bit(int i) { return static_cast<uint8_t>(1u << i); }

// clang-format off
constexpr std::array<ObjectiveRow, 10> kRows = {{
    // level counting first second score targets              checks        leveling
    {1,  true,  2, 0, 50,  bit(0),          true,  false, 0},
    {2,  true,  0, 2, 80,  bit(1),          false, true,  0},
    {3,  true,  2, 2, 100, bit(0) | bit(1), true,  true,  0},
    {4,  false, 1, 0, 120, bit(2),          true,  false, bit(0)},
    {5,  false, 2, 0, 150, bit(2),          true,  false, bit(1)},
    {6,  false, 0, 1, 200, bit(3),          false, true,  bit(2)},
    {7,  false, 0, 2, 230, bit(3),          false, true,  bit(3)},
    {8,  false, 1, 1, 250, bit(2) | bit(3), true,  true,  bit(0) | bit(2)},
    {9,  false, 1, 2, 270, bit(2) | bit(3), true,  true,  bit(4)},
    {10, false, 2, 2, 300, bit(2) | bit(3), true,  true,  bit(1) | bit(3)},
}};
// clang-format on

void showCount(Game_Dailogue* hud, Ref<Text> LevelHud::*text, int value) {
    if (!hud) return;
    if (Text* t = (hud->dialogue.*text).get()) t->text = std::to_string(value);
}

void raiseEnergy(Game_Dailogue* hud, float amount) {
    if (!hud) return;
    if (hud->dialogue.HealthBar)
        hud->dialogue.HealthBar->setFillAmount(hud->dialogue.HealthBar->fillAmount() + amount);
}

}  // namespace

const ObjectiveRow* objectiveRow(int level) {
    if (level < 1 || level > static_cast<int>(kRows.size())) return nullptr;
    // The position in the table stands for the level, so rows must stay in level order without
    // gaps: level 4 reads kRows[3].
    return &kRows[level - 1];
}

int scoreTargetFor(int level) {
    const ObjectiveRow* row = objectiveRow(level);
    return row ? row->scoreTarget : 0;
}

bool applyCountCheck(int level, Game_Dailogue* hud) {
    using G = Globalscript;
    bool met = false;
    switch (level) {
        case 1:
            // The raise comes before the check and does not depend on it: a meal that leaves the
            // target unmet still adds energy.
            raiseEnergy(hud, 0.2f);
            if ((met = G::animalsCount >= G::totalTarget)) {
                // The surplus is cut off so that the text does not show more than the target: a
                // count of 3 against a target of 2 becomes 2.
                G::animalsCount = G::totalTarget;
                showCount(hud, &LevelHud::animalsText, G::animalsCount);
            }
            break;
        case 2:
            raiseEnergy(hud, 0.2f);
            if ((met = G::pedestriansCount >= G::totalTarget1)) {
                G::pedestriansCount = G::totalTarget1;
                showCount(hud, &LevelHud::pedestriansText, G::pedestriansCount);
            }
            break;
        case 3:
            raiseEnergy(hud, 0.1f);
            // Both counts must hold before either is clamped: with targets of 2 and 2, 3 animals
            // and 1 person leave the 3 standing until a second person is eaten.
            if ((met = G::animalsCount >= G::totalTarget && G::pedestriansCount >= G::totalTarget1)) {
                G::animalsCount = G::totalTarget;
                G::pedestriansCount = G::totalTarget1;
                showCount(hud, &LevelHud::animalsText, G::animalsCount);
                showCount(hud, &LevelHud::pedestriansText, G::pedestriansCount);
            }
            break;
        default:
            return false;  // target levels: their meals refill elsewhere
    }
    // Set only on success and not cleared here, so a later check that fails leaves an earlier true
    // in place.
    if (met) Game_Dailogue::checkTarget = true;
    return met;
}

}  // namespace colossal
