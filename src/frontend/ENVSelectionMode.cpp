/*
 * Stores the chosen environment as two flags, of which a selection sets one to 1 and the other to
 * 0, then swaps this panel for the creature kinds. LevelHandler_Mode and the level-selection
 * screens read these flags later.
 */
#include "frontend/ENVSelectionMode.h"

#include "frontend/ClickSound.h"
#include "frontend/Coins.h"
#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void ENVSelectionMode::start() {
    refreshCoins(coinsText);
    prefs::set(keys::kEnv1, 0);
    prefs::set(keys::kEnv2, 0);
}

void ENVSelectionMode::openKinds() {
    setShown(modeSelection, true);
    setShown(envSelection, false);
}

void ENVSelectionMode::ENV1Selection() {
    playClick(*this, buttonSound);
    openKinds();
    prefs::set(keys::kEnv1, 1);
    prefs::set(keys::kEnv2, 0);
}

void ENVSelectionMode::ENV2Selection() {
    playClick(*this, buttonSound);
    openKinds();
    prefs::set(keys::kEnv1, 0);
    prefs::set(keys::kEnv2, 1);
}

void ENVSelectionMode::nextButton() {
    playClick(*this, buttonSound);
    // With neither flag set, as after start, the button only clicks and the panel stays. The flags
    // exclude each other, so one call at most opens the kinds.
    if (prefs::get(keys::kEnv1) == 1) openKinds();
    if (prefs::get(keys::kEnv2) == 1) openKinds();
}

void ENVSelectionMode::backButton() {
    playClick(*this, buttonSound);
    if (Scene* s = engine().scene()) engine().loadScene(s->buildIndex - 1);
}

}  // namespace colossal
