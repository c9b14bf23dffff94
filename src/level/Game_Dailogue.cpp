/*
 * Prepares the level in two steps. At creation it begins the run, shows the scene groups of the
 * chosen kinds and publishes itself; at start it keeps the screen awake and has the dialogue part
 * set up objectives and pictures for the current kinds.
 */
#include "level/Game_Dailogue.h"

#include "frontend/Visibility.h"
#include "level/LevelRun.h"
#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void Game_Dailogue::awake() {
    LevelRun::begin();
    // A kind whose flag is not 1 is not hidden here: its group stays as the scene has it.
    if (prefs::get(keys::kDinoMode) == 1) setShown(dialogue.checkDinoSelection, true);
    if (prefs::get(keys::kGorillaMode) == 1) setShown(dialogue.checkGorillaSelection, true);
    if (prefs::get(keys::kSnakeMode) == 1) setShown(dialogue.checksnakeSelection, true);
    instance = this;
    Globalscript::points = 0;
}

void Game_Dailogue::start() {
    if (SystemServices* s = engine().services) s->keepScreenAwake(true);
    for (const CreatureKind* k : currentKinds()) {
        dialogue.objectives.setUp(*k);
        dialogue.objectives.showKindPictures(*k);
    }
}

void Game_Dailogue::describe(Describe<Game_Dailogue>& d) {
    d.part(&Game_Dailogue::dialogue);
    COLOSSAL_SOUND_CLIPS(d, Buttonsound);  // the part's
    COLOSSAL_STATICS(d, instance, checkTarget);
}

}  // namespace colossal
