/*
 * Applies one visibility rule to the marker on its object, at start for the current kinds and on
 * demand through the per-kind operations.
 */
#include "level/DisableMap.h"

#include "platform/render/minimap/MinimapMarker.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void DisableMap::start() {
    for (const CreatureKind* k : currentKinds()) leveling(*k);
}

void DisableMap::dinoLeveling() { leveling(creatureKind(Kind::Dino)); }
void DisableMap::gorillaLeveling() { leveling(creatureKind(Kind::Gorilla)); }
void DisableMap::snakeLeveling() { leveling(creatureKind(Kind::Snake)); }

void DisableMap::leveling(const CreatureKind& kind) {
    MinimapMarker* marker = need<MinimapMarker>();
    if (!marker) return;
    if (prefs::get(keys::kChallengeMode) != 1)
        marker->setEnabled(true);
    else if (prefs::get(kind.currentLevelKey) >= 4)
        marker->setEnabled(false);
}

}  // namespace colossal
