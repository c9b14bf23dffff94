/*
 * Shows the chosen city, validates the opening position and runs the held load as a sequence that
 * advances once a frame. The load handle is kept in load_, so it stays alive between those frames.
 */
#include "frontend/SelectionCarousel.h"

#include "frontend/HeldLoad.h"
#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

// With both keys at 1 the second test wins and UrbanCity shows; with neither at 1 both backdrops
// keep their state.
void showChosenCity(const Ref<Object>& toonCity, const Ref<Object>& UrbanCity) {
    if (prefs::get(keys::kEnv1) == 1) {
        setShown(toonCity, true);
        setShown(UrbanCity, false);
    }
    if (prefs::get(keys::kEnv2) == 1) {
        setShown(UrbanCity, true);
        setShown(toonCity, false);
    }
}

template <Kind K>
void SelectionCarousel<K>::LoadScene() {
    startSequence(loadLevelSelection());
}

template <Kind K>
Sequence SelectionCarousel<K>::loadLevelSelection() {
    co_await nextFrame();
    load_ = engine().loadSceneAsync(kLevelSelectionScene);
    if (load_) load_->allowSceneActivation = false;  // null: not in the build list, the screen reopens
    while (!stepHeldLoad(load_.get(), nullptr)) co_await nextFrame();
}

template <Kind K>
int SelectionCarousel<K>::openingPosition(int n) {
    // For 5 creatures, 4 is kept while 5 or -1 becomes 0; the static itself is corrected, so later
    // readers see the valid position too.
    if (checkAnimal < 0 || checkAnimal >= n) checkAnimal = 0;
    return checkAnimal;
}

template class SelectionCarousel<Kind::Dino>;
template class SelectionCarousel<Kind::Gorilla>;
template class SelectionCarousel<Kind::Snake>;

}  // namespace colossal
