/*
 * Carries a level from its outcome to the next scene. A successful check claims the run, hides the
 * HUD controls and schedules an operation on the holder, which ends in complete: time stops, the
 * panel shows, the next level unlocks and the coins are paid. Next then advances the stored level
 * and opens either the creature selection, when an offer fits, or the level scene. Progress lives
 * in the current LevelRun and the preferences, not in this object, so the flows of different
 * holders act on the same run.
 */
#include "level/LevelFlow.h"

#include <climits>
#include <random>
#include <string>

#include "frontend/MainScene.h"
#include "frontend/Visibility.h"
#include "level/CoinBank.h"
#include "level/LevelHud.h"
#include "level/LevelLoading.h"
#include "level/LevelObjectives.h"
#include "level/LevelRun.h"
#include "level/Objectives.h"
#include "level/rotateCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

constexpr const char* kHomeScene = "Home";
constexpr float kCompletionDelay = 3;

// A creature that Next offers when the coins can now buy it and it is not owned yet.
struct CreatureOffer {
    Kind kind;
    int creature;    // carousel position, written to checkAnimal
    // Differs by kind: 1 in the Dino rows, 0 in the Gorilla and Snake rows. Any other stored value
    // counts as not owned.
    int ownedValue;  // what the kind's ownership key holds when owned
    // Both ends are included: in the first row 501 coins qualify and 500 do not.
    int minCoins, maxCoins;
    bool coinCache;  // compares the menu's coin display cache, not the stored coins
};

// clang-format off
constexpr CreatureOffer kOffers[] = {
    {Kind::Dino, 1, 1, 501, 2999, false},
    {Kind::Dino, 2, 1, 3001, 7999, false},
    {Kind::Dino, 3, 1, 8001, 11999, false},
    {Kind::Dino, 4, 1, 12001, 17999, false},
    {Kind::Dino, 5, 1, 18001, 23999, false},
    {Kind::Dino, 6, 1, 24001, 29999, false},
    {Kind::Dino, 7, 1, 30001, INT_MAX, true},
    {Kind::Gorilla, 1, 0, 1001, 9999, false},
    {Kind::Gorilla, 2, 0, 10001, INT_MAX, false},
    {Kind::Snake, 1, 0, 1001, 9999, false},
    {Kind::Snake, 2, 0, 10001, INT_MAX, false},
};
// clang-format on

std::string ownershipKey(Kind kind, int creature) {
    switch (kind) {
        case Kind::Dino:
            return keys::selectedHorse(creature);
        case Kind::Gorilla:
            return keys::gorillaPrice(creature);
        case Kind::Snake:
            return keys::snakePrice(creature);
    }
    return {};
}

// 1..9, never 10: what Next plays after the last level.
int randomEarlierLevel() {
    if (SystemServices* s = Component::engine().services) return s->range(1, 10);
    // Static, so that later calls continue one sequence instead of repeating its first number; the
    // fixed seed makes that sequence the same in each process.
    static std::minstd_rand fallback(1);
    return std::uniform_int_distribution<int>(1, 9)(fallback);
}

Engine& engine() { return Component::engine(); }

}  // namespace

// ---------------------------------------------------------------- success and the HUD controls

bool LevelFlow::succeed(const char* completeOp) {
    // The claim comes before any effect: a second check that passes in the same run leaves here
    // and cannot schedule another completion.
    if (!LevelRun::current().claimCompletion()) return false;
    LevelObjectives::showSuccessEffects();
    clearUI();
    // Called by name on the holder, so completeOp must be an operation the holder describes; the
    // points keeper passes "success", the target check "Complete".
    holder_.invoke(completeOp, kCompletionDelay);
    return true;
}

void LevelFlow::clearUI() {
    setShown(hud_.CameraButton, false);
    setShown(hud_.Controls, false);
    setShown(hud_.ScoreBar, false);
    setShown(hud_.PauseButton, false);
    setShown(hud_.StaminaBar, false);
}

void LevelFlow::showUI() {
    setShown(hud_.CameraButton, true);
    setShown(hud_.Controls, true);
    setShown(hud_.ScoreBar, true);
    setShown(hud_.PauseButton, true);
    setShown(hud_.StaminaBar, true);
}

// ---------------------------------------------------------------- outcome and pause

void LevelFlow::complete() {
    LevelRun& run = LevelRun::current();
    // The operations Complete and success can also be called without succeed, so completion keeps
    // its own guard apart from the claim.
    if (run.completed) return;
    run.completed = true;
    engine().setTimeScale(0);
    setShown(hud_.CompletePanel, true);
    setShown(hud_.canvasCamera, true);
    setShown(hud_.UIcanvas, false);
    rotateCamera::cameraCheck = true;
    for (const CreatureKind* k : currentKinds()) {
        // With level 3 played and the lock at 3, the lock becomes 4; replaying level 2 leaves it
        // alone.
        const int current = prefs::get(k->currentLevelKey);
        const int lock = prefs::get(k->levelLockKey);
        // Only the highest open level opens the next; a lock outside 1..9 is left alone.
        if (current == lock && lock >= 1 && lock <= 9) prefs::set(k->levelLockKey, lock + 1);
    }
    CoinBank::payIn(run);
}

void LevelFlow::failed() {
    engine().setTimeScale(0);
    setShown(hud_.FailedPanel, true);
}

void LevelFlow::pauseAndBank() {
    // The run remembers what it has paid in, so repeated pauses do not pay twice: after 100 points
    // are banked, a pause at 130 pays 30.
    if (prefs::get(keys::kFreeMode) == 1) CoinBank::payIn(LevelRun::current());
    setShown(hud_.PausePanel, true);
    clearUI();
    engine().setTimeScale(0);
}

// Only opens the panel: unlike pauseAndBank, it neither stops time nor hides the controls.
void LevelFlow::showPause() { setShown(hud_.PausePanel, true); }

void LevelFlow::resume() {
    showUI();
    engine().setTimeScale(1);
    setShown(hud_.PausePanel, false);
}

void LevelFlow::restart() {
    playButtonSound();
    if (Scene* s = engine().scene()) engine().loadScene(s->buildIndex);
    // The completion, fail and pause dialogs leave the time scale at 0, so it is set back for the
    // reopened level.
    engine().setTimeScale(1);
}

void LevelFlow::home() {
    playButtonSound();
    engine().setTimeScale(1);
    engine().loadScene(kHomeScene);
    // Game_Dailogue shows a kind's group only when its flag is 1, so going home leaves none of the
    // three chosen.
    prefs::set(keys::kDinoMode, 0);
    prefs::set(keys::kGorillaMode, 0);
    prefs::set(keys::kSnakeMode, 0);
}

// ---------------------------------------------------------------- Next

void LevelFlow::next() {
    setShown(hud_.CompletePanel, false);
    setShown(hud_.UIcanvas, true);
    for (const CreatureKind* k : currentKinds()) nextFor(*k);  // dinoNextButton, gorillaNextButton...
}

void LevelFlow::nextFor(const CreatureKind& kind) {
    engine().setTimeScale(1);
    playButtonSound();
    const int current = prefs::get(kind.currentLevelKey);
    // A stored level outside 1..10 is not advanced: the level scene opens on it as it stands.
    if (current >= 1 && current <= 10) {
        // From 4 the next level is 5. From 10 it is a random earlier one, and with advanced false
        // the offers below are skipped.
        const bool advanced = current != 10;
        const int next = advanced ? current + 1 : randomEarlierLevel();
        prefs::set(kind.currentLevelKey, next);
        // Must change together with the level, because GameHandler compares the score with this
        // stored value.
        prefs::set(keys::kSuccessScore, scoreTargetFor(next));
        if (advanced) {
            const int coins = prefs::get(keys::kScore);
            for (const CreatureOffer& offer : kOffers) {
                if (offer.kind != kind.kind) continue;
                const int shown = offer.coinCache ? MainScene::score : coins;
                // The first fitting row wins. With 3500 coins and no Dino creature owned, row 1
                // fails at its limit of 2999 and row 2 (3001 to 7999) is offered.
                if (prefs::get(ownershipKey(offer.kind, offer.creature)) != offer.ownedValue &&
                    shown >= offer.minCoins && shown <= offer.maxCoins) {
                    kind.checkAnimal = offer.creature;
                    loading_.selection();
                    // Without this return the level load below would start on top of the selection
                    // load.
                    return;
                }
            }
        }
    }
    if (prefs::get(keys::kEnv1) == 1) loading_.level(LevelLoading::kEnv1LevelScene);
    if (prefs::get(keys::kEnv2) == 1) loading_.level(LevelLoading::kEnv2LevelScene);
}

void LevelFlow::playButtonSound() {
    if (auto* source = holder_.need<AudioSource>()) source->playOneShot(hud_.Buttonsound);
}

}  // namespace colossal
