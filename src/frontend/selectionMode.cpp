/*
 * Records the chosen creature kind in saved keys and opens the matching carousel from them. The
 * kind buttons only write keys; nextButton reads them back, so the choice passes through the saved
 * progress and not through a member.
 */
#include "frontend/selectionMode.h"

#include "frontend/ClickSound.h"
#include "frontend/Coins.h"
#include "frontend/Visibility.h"
#include "state/CreatureKind.h"
#include "state/Prefs.h"

namespace colossal {

void selectionMode::onEnable() {
    refreshCoins(coinsText);
    chooseKind(0, false);
}

void selectionMode::chooseKind(int kind, bool demo) {
    // Each pass writes all the kinds, which clears the previous choice: kind 1 leaves the mode
    // keys at 0, 1, 0.
    for (const CreatureKind& k : creatureKinds()) {
        prefs::set(k.modeKey, k.index() == kind ? 1 : 0);
        if (demo) prefs::set(k.demoKey, k.index() == kind ? 1 : 0);
    }
}

void selectionMode::dinoSelection() {
    playClick(*this, buttonSound);
    chooseKind(0, true);
}

void selectionMode::gorillaSelection() {
    playClick(*this, buttonSound);
    chooseKind(1, true);
}

void selectionMode::snakeSelection() {
    playClick(*this, buttonSound);
    chooseKind(2, true);
}

// Showing a carousel's objects enables the carousel, which runs its own opening.
void selectionMode::nextButton() {
    playClick(*this, buttonSound);
    setShown(modeSelection, false);
    // The order must match CreatureKind::index(): 0 dino, 1 gorilla, 2 snake. The inner loop below
    // shows the list at that index and hides the other two.
    const std::vector<Ref<Object>>* lists[3] = {&dinoMode, &gorillaMode, &snakeMode};
    for (const CreatureKind& k : creatureKinds()) {
        if (prefs::get(k.modeKey) != 1) continue;
        setShown(modeSelection, false);
        for (int j = 0; j < 3; ++j) setAllShown(*lists[j], j == k.index());
    }
}

void selectionMode::backButton() {
    playClick(*this, buttonSound);
    setShown(modeSelection, false);
    setShown(envSelection, true);
    // Leaves nextButton no carousel to open until a kind is chosen again or onEnable preselects
    // one.
    for (const CreatureKind& k : creatureKinds()) prefs::set(k.modeKey, 0);
}

}  // namespace colossal
