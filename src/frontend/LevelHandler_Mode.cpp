#include "frontend/LevelHandler_Mode.h"

#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

// Nothing is hidden here; gorilla is tested before dino, as the screen always has.
void LevelHandler_Mode::awake() {
    engine().setTimeScale(1);
    if (prefs::get(keys::kEnv1) == 1) setShown(toonCity, true);
    if (prefs::get(keys::kEnv2) == 1) setShown(UrbanCity, true);
    if (prefs::get(keys::kGorillaMode) == 1) setAllShown(gorillaLevelHandler, true);
    if (prefs::get(keys::kDinoMode) == 1) setAllShown(dinoLevelHandler, true);
    if (prefs::get(keys::kSnakeMode) == 1) setAllShown(snakeLevelHandler, true);
}

}  // namespace colossal
