#pragma once
// Every static of the play state back to its start-of-run value, so one test's level never leaks
// into the next (the statics outlive scenes, as they do in the game).
#include "city/NavMeshMovement.h"
#include "frontend/MainScene.h"
#include "level/GameHandler.h"
#include "level/Game_Dailogue.h"
#include "level/rotateCamera.h"
#include "state/CreatureKind.h"
#include "state/Globalscript.h"

namespace colossal::test {

inline void resetPlayState() {
    Globalscript::Score = 0;
    Globalscript::pedestriansCount = Globalscript::animalsCount = 0;
    Globalscript::busesCount = Globalscript::buildingsCount = 0;
    Globalscript::totalTarget = Globalscript::totalTarget1 = Globalscript::Scoretarget = 0;
    Globalscript::points = Globalscript::totalPoints = 0;
    Globalscript::checkMovement = false;
    GameHandler::currentscore = 0;
    Game_Dailogue::checkTarget = false;
    rotateCamera::cameraCheck = false;
    MainScene::score = 0;
    NavMeshMovement::Range = false;
    NavMeshMovement::Finddistance = false;
    for (const CreatureKind& k : creatureKinds()) k.playerSelectionIndex = k.checkAnimal = 0;
}

}  // namespace colossal::test
