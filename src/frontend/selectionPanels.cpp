#include "frontend/selectionPanels.h"

#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

// The checks run in kind order and each one that holds wins over the earlier: with a single kind key
// at 1 exactly one carousel opens. The model groups are only ever shown here.
void selectionPanels::awake() {
    engine().setTimeScale(1);
    if (prefs::get(keys::kDinoMode) == 1) {
        setShown(envPanel, false);
        setShown(modePanel, false);
        setShown(dinoPanel, true);
        setShown(dinos, true);
        setShown(gorillaPanel, false);
        setShown(snakePanel, false);
    }
    if (prefs::get(keys::kGorillaMode) == 1) {
        setShown(envPanel, false);
        setShown(modePanel, false);
        setShown(dinoPanel, false);
        setShown(gorillaPanel, true);
        setShown(gorillas, true);
        setShown(snakePanel, false);
    }
    if (prefs::get(keys::kSnakeMode) == 1) {
        setShown(envPanel, false);
        setShown(modePanel, false);
        setShown(dinoPanel, false);
        setShown(gorillaPanel, false);
        setShown(snakePanel, true);
        setShown(snakes, true);
    }
}

}  // namespace colossal
