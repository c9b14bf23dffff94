/*
 * Passes the button's press to DinoController::instance; without a controller it does nothing.
 */
#include "creature/TutorialAttack.h"

#include "creature/DinoController.h"

namespace colossal {

void TutorialAttack::AttackSimple() {
    if (DinoController* creature = DinoController::instance.get()) creature->AttackSimple();
}

}  // namespace colossal
