/*
 * Turns the running points in Globalscript into the whole-number currentscore each frame; that
 * value is what the HUD shows, the score check compares and CoinBank pays in. At start the score,
 * the points and checkTarget are cleared for the new level. Once checkTarget is set in challenge
 * mode, update runs ScoreChecker, which hands a sufficient score to the flow of the dialogue part.
 */
#include "level/GameHandler.h"

#include <cmath>
#include <string>

#include "level/FollowCamera.h"
#include "level/Game_Dailogue.h"
#include "level/LevelContext.h"
#include "level/LevelRun.h"
#include "platform/ui/Text.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void GameHandler::start() {
    LevelRun::begin();
    currentscore = 0;
    Globalscript::Score = 0;
    Game_Dailogue::checkTarget = false;
    for (const CreatureKind* k : currentKinds()) {
        if (Level) Level->text = std::to_string(prefs::get(k->currentLevelKey));
    }
}

void GameHandler::update() {
    currentscore = saturatingFloor(Globalscript::Score);
    if (SText) SText->text = std::to_string(currentscore);
    if (Game_Dailogue::checkTarget && prefs::get(keys::kChallengeMode) == 1) ScoreChecker();
}

void GameHandler::ScoreChecker() {
    if (currentscore < prefs::get(keys::kSuccessScore)) return;
    // The string names the success operation below, which the flow calls after its delay. The flag
    // drops only when this call claims the completion; if refused, it stays set and the check
    // repeats next frame.
    if (dialogue.flow.succeed("success")) Game_Dailogue::checkTarget = false;
}

void GameHandler::success() { dialogue.flow.complete(); }

void GameHandler::CamRotate() {
    // Presses 1 to 4 turn the follow camera to 90, 180, 270 and 360 degrees around the creature; the
    // fourth starts the count again. The camera swings there at its own damping.
    ++Camswitcher;
    if (Camswitcher >= 1 && Camswitcher <= 4) {
        if (FollowCamera* follow = LevelContext::current().followCamera.get())
            follow->turnAround(90.0f * static_cast<float>(Camswitcher));
    }
    if (Camswitcher == 4) Camswitcher = 0;
}

void GameHandler::describe(Describe<GameHandler>& d) {
    d.part(&GameHandler::dialogue);
    COLOSSAL_FIELDS(d, levelSettings, Camswitcher, SText, Level);
    COLOSSAL_OPS(d, ScoreChecker, success, CamRotate);
    COLOSSAL_STATICS(d, currentscore);
}

}  // namespace colossal
