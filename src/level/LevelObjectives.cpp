/*
 * Turns a level's objective row into HUD visibility and into the targets kept in Globalscript.
 * setUp() picks the row by the level stored for the creature kind, and targetsMet() later compares
 * the running counts with the targets it wrote, so the check relies on a Challenge set-up having
 * run first. showKindPictures() and showSuccessEffects() stand apart from that state: one dresses
 * the energy bar for a kind, the other goes through LevelSetup to reach the creatures.
 */
#include "level/LevelObjectives.h"

#include <string>

#include "frontend/Visibility.h"
#include "level/LevelHud.h"
#include "level/LevelSetup.h"
#include "level/Objectives.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void LevelObjectives::setUp(const CreatureKind& kind) {
    using G = Globalscript;
    LevelHud& h = hud_;
    if (prefs::get(keys::kChallengeMode) != 1) {
        // Free mode: no objective; the play-state targets keep what the last Challenge level left.
        setShown(h.StaminaBar, false);
        setShown(h.levelingBar, false);
        setShown(h.infoButton, false);
        setShown(h.pointsBar, false);
        setShownAt(holder_, h.leveling, 1, false);
        setShownAt(holder_, h.leveling, 3, false);
        setShownAt(holder_, h.targets, 2, false);
        setShownAt(holder_, h.targets, 3, false);
        setShownAt(holder_, h.checkTargets, 1, false);
        setShownAt(holder_, h.checkTargets, 0, false);
        return;
    }
    const ObjectiveRow* row = objectiveRow(prefs::get(kind.currentLevelKey));
    if (!row) return;  // a stored level outside 1..10 sets nothing
    if (!row->counting) {
        setShown(h.pointsBar, false);
        // The masks hold eight bits, one per list index. Level 8 has leveling bits 0 and 2, so
        // groups 0 and 2 are switched on; a clear bit leaves its group as it was rather than
        // hiding it.
        for (int i = 0; i < 8; ++i)
            if (row->leveling & (1u << i)) setShownAt(holder_, h.leveling, i, true);
    } else {
        G::totalPoints = 0;
    }
    for (int i = 0; i < 8; ++i)
        if (row->targets & (1u << i)) setShownAt(holder_, h.targets, i, true);
    setShownAt(holder_, h.checkTargets, 1, row->checkTarget1);
    setShownAt(holder_, h.checkTargets, 0, row->checkTarget0);
    G::totalTarget = row->first;
    G::totalTarget1 = row->second;
    // A zero target leaves its text untouched: level 4 wants 1 bus and 0 buildings, so only the
    // first text is written.
    if (G::totalTarget != 0) setText(h.totalTargetText, std::to_string(G::totalTarget));
    if (G::totalTarget1 != 0) setText(h.totalTarget1Text, std::to_string(G::totalTarget1));
    G::Scoretarget = row->scoreTarget;
    setText(h.Scoretarget, std::to_string(G::Scoretarget));
    setText(h.pointsText, std::to_string(G::points) + " / " + std::to_string(G::totalPoints));
}

void LevelObjectives::showKindPictures(const CreatureKind& kind) {
    // Rows follow CreatureKind::index() (dino, gorilla, snake) and columns are frame, then bar; a
    // change in the order of kinds must be matched here.
    const std::string* pictures[3][2] = {{&hud_.dinoStamina, &hud_.dinoBar},
                                         {&hud_.gorillaStamina, &hud_.gorillaBar},
                                         {&hud_.snakeStamina, &hud_.snakeBar}};
    if (Image* frame = hud_.StaminaBar ? holder_.need<Image>(*hud_.StaminaBar) : nullptr)
        frame->sprite = *pictures[kind.index()][0];
    if (hud_.HealthBar) hud_.HealthBar->sprite = *pictures[kind.index()][1];
}

// A zero target counts as met from the start: in level 4 one destroyed bus is enough, since a
// building count of 0 already reaches 0.
bool LevelObjectives::targetsMet() {
    using G = Globalscript;
    return G::busesCount >= G::totalTarget && G::buildingsCount >= G::totalTarget1;
}

void LevelObjectives::showSuccessEffects() {
    for (const CreatureKind* k : currentKinds()) {
        Object* creature = LevelSetup::selectedCreature(k->kind);
        if (!creature) continue;
        if (Object* effect = creature->child(1))
            effect->setActive(true);
        else
            Log::warnOnce("success-effect:" + creature->path(),
                          creature->path() + " has no success effect (child 1)");
    }
}

}  // namespace colossal
