#pragma once
// A level's Challenge objective on the HUD: the set-up of the current kind's level (targets, counts,
// radiation-signal groups, the kind's energy-bar pictures), the target check's condition and the
// success effect of the selected creature.
#include "state/CreatureKind.h"

namespace colossal {

class Component;
struct LevelHud;

class LevelObjectives {
public:
    // `holder` is the component the HUD references belong to (warnings name its fields).
    LevelObjectives(const Component& holder, LevelHud& hud) : holder_(holder), hud_(hud) {}

    // Free mode hides the objective parts; Challenge mode sets up the row of the kind's level.
    void setUp(const CreatureKind& kind);
    // The kind's pictures for the energy-bar frame and the bar itself.
    void showKindPictures(const CreatureKind& kind);
    // The target levels' condition: enough buses and buildings destroyed.
    static bool targetsMet();
    // Shows the success effect (child 1) of the selected creature of each current kind.
    static void showSuccessEffects();

private:
    const Component& holder_;
    LevelHud& hud_;
};

}  // namespace colossal
