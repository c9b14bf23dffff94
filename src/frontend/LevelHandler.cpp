/*
 * Drives level browsing and the start of a level for each creature kind, with progress kept in
 * that kind's stored keys. start turns those keys into the level in view and the lock overlays,
 * and browse and unlockSelectButton then move index and the camera. A start goes through Levels or
 * freeMode to startLevelScene, which picks the scene by environment and runs loadLevelScene as a
 * sequence. Stored levels count from 1, while index and the score targets count from 0.
 */
#include "frontend/LevelHandler.h"

#include "frontend/ClickSound.h"
#include "frontend/Coins.h"
#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

template <Kind K>
int LevelSelectionScreen<K>::levelLock() {
    // Read afresh on each call, so a value stored by start counts at once. It is the number of the
    // highest open level: 3 means levels 1 to 3 are open.
    return prefs::get(kind().levelLockKey);
}

template <Kind K>
void LevelSelectionScreen<K>::start() {
    const int lock = levelLock();
    const int current = prefs::get(kind().currentLevelKey);
    if (lock > 9) {
        if (freemode) {
            if (auto* b = need<Button>(*freemode)) b->interactable = true;
            if (Object* overlay = freemode->child(0)) overlay->setActive(false);
        }
        // The flag is static, but each Kind instantiates its own class, so opening all levels of
        // one kind does not unlock Free mode for the others.
        checkFreeMode = true;
    } else {
        checkFreeMode = false;
    }
    // Both keys are read before their defaults are written: a first visit has level 1 in view.
    index = lock > 0 ? current - 1 : current;
    setShownAt(*this, levelsContent, index, true);
    refreshCoins(scoretext);
    if (lock == 0) prefs::set(kind().levelLockKey, 1);
    if (current == 0) prefs::set(kind().currentLevelKey, 1);
    // Read again after the default is written: on a first visit the lock has just gone from 0 to
    // 1, so level 1 loses its overlay.
    const int open = levelLock();
    for (int i = 0; i < open && i < static_cast<int>(levelsContent.size()); ++i) setLockOverlay(i, false);
    cameraMove();
}

template <Kind K>
void LevelSelectionScreen<K>::setLockOverlay(int i, bool shown) {
    if (!hasEntry(*this, levelsContent, i)) return;
    if (Object* overlay = levelsContent[i]->child(0)) overlay->setActive(shown);
}

template <Kind K>
void LevelSelectionScreen<K>::cameraMove() {
    moveToStop(*this, mCam.get(), pos, rot, index);
}

template <Kind K>
void LevelSelectionScreen<K>::showLevelControls(bool open) {
    // Entries 0 and 1 show when open is true, 2 and 3 when it is false.
    for (int i = 0; i < 4; ++i) setShownAt(*this, Buttons, i, (i < 2) == open);
}

// Wraps at both ends; an index that a stored value put outside the list comes back to its start.
template <Kind K>
void LevelSelectionScreen<K>::browse(int step) {
    playClick(*this, buttonSound1);
    setShownAt(*this, levelsContent, index, false);
    const int n = static_cast<int>(levelsContent.size());
    index += step;
    if (index >= n) index = 0;
    if (index < 0) index = n - 1;
    // The lock counts from 1: with a lock of 3, index 2 is open (3 >= 3) and index 3 is locked.
    showLevelControls(levelLock() >= index + 1);
    setShownAt(*this, levelsContent, index, true);
    cameraMove();
}

template <Kind K>
void LevelSelectionScreen<K>::ClickRight() {
    browse(1);
}

template <Kind K>
void LevelSelectionScreen<K>::ClickLeft() {
    browse(-1);
}

template <Kind K>
void LevelSelectionScreen<K>::unlockSelectButton() {
    playClick(*this, buttonSound1);
    setShownAt(*this, levelsContent, index, false);
    // Jumps to the highest open level, so the open controls need no check. It relies on start
    // having raised the lock to at least 1; a lock of 0 would give index -1.
    index = levelLock() - 1;
    setShownAt(*this, levelsContent, index, true);
    showLevelControls(true);
    cameraMove();
}

template <Kind K>
void LevelSelectionScreen<K>::playButton() {
    // Levels takes the number from 1, ScoreLevel the index from 0: index 2 starts level 3 with a
    // target of 100.
    Levels(index + 1);
    ScoreLevel(index);
}

template <Kind K>
void LevelSelectionScreen<K>::Levels(int n) {
    if (pressed || levelLock() < n) return;
    // Nothing in this class clears the latch again.
    pressed = true;
    playClick(*this, buttonSound);
    prefs::set(kind().currentLevelKey, n);
    setShown(loadingPannel, true);
    startLevelScene();
}

template <Kind K>
void LevelSelectionScreen<K>::ScoreLevel(int a) {
    if (a < 0 || a >= static_cast<int>(kLevelScoreTargets.size())) return;
    prefs::set(keys::kSuccessScore, kLevelScoreTargets[a]);
}

// Free mode neither checks nor sets the latch, and keeps the stored level and score target.
template <Kind K>
void LevelSelectionScreen<K>::freeMode() {
    if (!checkFreeMode) {
        setShown(showMessage, true);
        return;
    }
    prefs::set(keys::kFreeMode, 1);
    prefs::set(keys::kChallengeMode, 0);
    setShown(loadingPannel, true);
    startLevelScene();
}

template <Kind K>
void LevelSelectionScreen<K>::ChallengeMode() {
    prefs::set(keys::kChallengeMode, 1);
    prefs::set(keys::kFreeMode, 0);
}

template <Kind K>
void LevelSelectionScreen<K>::ButtonBack() {
    playClick(*this, buttonSound);
    if (Scene* s = engine().scene()) engine().loadScene(s->buildIndex - 1);
}

template <Kind K>
void LevelSelectionScreen<K>::startLevelScene() {
    // Relies on ENVSelectionMode keeping at most one flag at 1; with both set, two loads would be
    // started.
    if (prefs::get(keys::kEnv1) == 1) LoadScene();
    if (prefs::get(keys::kEnv2) == 1) LoadScene1();
}

template <Kind K>
void LevelSelectionScreen<K>::LoadScene() {
    startSequence(loadLevelScene(kEnv1LevelScene));
}

template <Kind K>
void LevelSelectionScreen<K>::LoadScene1() {
    startSequence(loadLevelScene(kEnv2LevelScene));
}

template <Kind K>
Sequence LevelSelectionScreen<K>::loadLevelScene(int buildIndex) {
    engine().setTimeScale(1);
    setShown(loadingPannel, true);
    // Held in a member so that asynJson can report the load while the sequence runs.
    asyn = engine().loadSceneAsync(buildIndex);
    if (asyn) asyn->allowSceneActivation = false;  // null: not in the build list, the screen reopens
    while (!stepHeldLoad(asyn.get(), filling.get())) co_await nextFrame();
}

// The member definitions are in this source file, so each kind in use must be instantiated here or
// its screen will not link.
template class LevelSelectionScreen<Kind::Dino>;
template class LevelSelectionScreen<Kind::Gorilla>;
template class LevelSelectionScreen<Kind::Snake>;

}  // namespace colossal
