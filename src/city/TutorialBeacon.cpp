/*
 * Shows the glow at awake only if the first-time key reads 0, and hides it once the point is
 * reached.
 */
#include "city/TutorialBeacon.h"

#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void TutorialBeacon::awake() {
    if (Object* g = glow.get()) g->setActive(prefs::get(keys::kFirstTime) == 0);
}

void TutorialBeacon::reached() {
    if (Object* g = glow.get()) g->setActive(false);
}

}  // namespace colossal
