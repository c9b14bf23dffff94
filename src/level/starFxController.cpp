/*
 * Reveals stars one by one on a countdown: `start` hides the three slots and arms the timer, and
 * `update` shows the next star whenever it runs out.
 */
#include "level/starFxController.h"

#include "frontend/Visibility.h"
#include "level/GameHandler.h"

namespace colossal {

void starFxController::awake() { myStarFxController = this; }

void starFxController::onDestroy() {
    // Clears the shared reference only if it still names this instance, so a newer controller that
    // has already registered in `awake` is kept.
    if (myStarFxController == this) myStarFxController = nullptr;
}

void starFxController::start() {
    const int p = GameHandler::currentscore;
    if (p >= 51 && p <= 149)
        ea = 2;
    else if (p >= 201)
        ea = 3;
    for (int i = 0; i < 3; ++i) setShownAt(*this, starFX, i, false);
    currentEa = 0;
    isEnd = false;
    currentDelay = delay;
}

void starFxController::update() {
    if (isEnd) return;
    currentDelay -= time().unscaledDeltaTime;
    if (currentDelay > 0) return;
    // The timer restarts from the full delay, so a long frame shows one star at most. With `ea` 2
    // and a delay of 0.5, stars appear at about 0.5 and 1.0 seconds, and the display ends at 1.5.
    currentDelay = delay;
    if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        return;
    }
    setShownAt(*this, starFX, currentEa, true);
    ++currentEa;
}

void starFxController::describe(Describe<starFxController>& d) {
    COLOSSAL_FIELDS(d, starFX, ea, currentEa, delay, currentDelay, isEnd, idStar);
    COLOSSAL_RANGE(d, 0, 100, ea, currentEa);
    COLOSSAL_RANGE(d, 0, 3600, delay);
    COLOSSAL_STATICS(d, myStarFxController);
}

}  // namespace colossal
