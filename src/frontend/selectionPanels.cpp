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
        setShown(*this, envPanel, false, "envPanel");
        setShown(*this, modePanel, false, "modePanel");
        setShown(*this, dinoPanel, true, "dinoPanel");
        setShown(*this, dinos, true, "dinos");
        setShown(*this, gorillaPanel, false, "gorillaPanel");
        setShown(*this, snakePanel, false, "snakePanel");
    }
    if (prefs::get(keys::kGorillaMode) == 1) {
        setShown(*this, envPanel, false, "envPanel");
        setShown(*this, modePanel, false, "modePanel");
        setShown(*this, dinoPanel, false, "dinoPanel");
        setShown(*this, gorillaPanel, true, "gorillaPanel");
        setShown(*this, gorillas, true, "gorillas");
        setShown(*this, snakePanel, false, "snakePanel");
    }
    if (prefs::get(keys::kSnakeMode) == 1) {
        setShown(*this, envPanel, false, "envPanel");
        setShown(*this, modePanel, false, "modePanel");
        setShown(*this, dinoPanel, false, "dinoPanel");
        setShown(*this, gorillaPanel, false, "gorillaPanel");
        setShown(*this, snakePanel, true, "snakePanel");
        setShown(*this, snakes, true, "snakes");
    }
}

}  // namespace colossal
