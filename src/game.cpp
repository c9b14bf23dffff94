/*
 * Ties the game's classes to the platform: it supplies the identity strings and registers the
 * component classes, the check for the web links file and the icons. The component lists name
 * concrete classes, and the describe function that a class such as MainScene carries lists its
 * fields, statics and operations. No game logic runs here; the calls pass class names, a callback
 * and a file name on to other code.
 */
#include "game.h"

#include "city/Building.h"
#include "city/DamageTint.h"
#include "city/DebrisPool.h"
#include "city/DestroyP.h"
#include "city/DestructionFx.h"
#include "city/EnemyAI.h"
#include "city/FloatingPoint.h"
#include "city/FloatingText.h"
#include "city/FxFade.h"
#include "city/MissionTarget.h"
#include "city/NavMeshMovement.h"
#include "city/Prop.h"
#include "city/Settle.h"
#include "city/StairDismount.h"
#include "city/TutorialBeacon.h"
#include "creature/Attack_on_Pedestrians.h"
#include "creature/CameraFollow.h"
#include "creature/CreatureFx.h"
#include "creature/DinoController.h"
#include "creature/DinoInput.h"
#include "creature/FireBreath.h"
#include "creature/FlightControls.h"
#include "creature/FlightPose.h"
#include "creature/MealLift.h"
#include "creature/MyButton.h"
#include "creature/OccluderFade.h"
#include "creature/SmoothFollow.h"
#include "creature/TutorialAttack.h"
#include "frontend/Check_Daily_Reward.h"
#include "frontend/CreatureNameplate.h"
#include "frontend/DailyRewardView.h"
#include "frontend/DinoSelection.h"
#include "frontend/ENVSelectionMode.h"
#include "frontend/LevelHandler.h"
#include "frontend/LevelHandler_Mode.h"
#include "frontend/LinkDialog.h"
#include "frontend/LoadSplash.h"
#include "frontend/Load_Scene.h"
#include "frontend/MainScene.h"
#include "frontend/PricedSelection.h"
#include "frontend/StartImagecontroller.h"
#include "frontend/WebLinks.h"
#include "frontend/selectionMode.h"
#include "frontend/selectionPanels.h"
#include "level/BoundaryHint.h"
#include "level/CompletionTally.h"
#include "level/DisableMap.h"
#include "level/GameDialogs.h"
#include "level/GameHandler.h"
#include "level/GameManager.h"
#include "level/Game_Dailogue.h"
#include "level/ObjectiveGuide.h"
#include "level/ScriptHolder.h"
#include "level/ScriptHolderKind.h"
#include "level/ScriptHolder_Three.h"
#include "level/ScriptHolder_Two.h"
#include "level/StatementHandler.h"
#include "level/rotateCamera.h"
#include "level/starFxController.h"
#include "platform/core/SceneLibrary.h"
#include "services/AudioHandler.h"
#include "services/ButtonTweening.h"
#include "services/CameraShake.h"
#include "services/GameIcons.h"
#include "services/HitStop.h"
#include "services/ImpactSounds.h"
#include "services/Ondisable.h"
#include "services/SettingPanel.h"
#include "services/panelDelay.h"
#include "services/tweenButtons.h"
#include "state/Globalscript.h"

namespace colossal {

AppIdentity gameIdentity() { return {"Colossal", "colossal"}; }

// A new component needs its header included above and its class name in one of these lists. Some
// headers bring in several classes: gorillaSelection and snakeSelection both come from
// PricedSelection.h, and these two are listed, not the template behind them. The split into lists
// is for the reader, as each is one more use of the same macro.
void registerGameComponents() {
    // play state
    COLOSSAL_COMPONENTS(Globalscript);
    // the level: dialogue and HUD, briefing, setup, mission flow
    COLOSSAL_COMPONENTS(BoundaryHint, ObjectiveGuide);
    // TutorialAttack is listed with the level although its header lies in the creature folder, so
    // search for a class by name before adding it.
    COLOSSAL_COMPONENTS(CompletionTally, DisableMap, GameDialogs, GameHandler, GameManager, Game_Dailogue, ScriptHolder,
                        ScriptHolderKind, ScriptHolder_Three, ScriptHolder_Two, StatementHandler,
                        TutorialAttack, rotateCamera, starFxController);
    // the creature: controller, input, eating, cameras
    COLOSSAL_COMPONENTS(Attack_on_Pedestrians, CameraFollow, CreatureFx, DinoController, DinoInput, FireBreath,
                        FlightControls, FlightPose, MealLift, MyButton, OccluderFade, SmoothFollow);
    // the city: props, people, enemies, targets, pop-ups
    COLOSSAL_COMPONENTS(Building, DamageTint, DebrisPool, DestroyP, DestructionFx, EnemyAI, FloatingPoint,
                        FloatingText, FxFade, missionSuccess, missionSuccess1, NavMeshMovement, Cars,
                        StreetLightpole, Barrel, Box, Busstop, Electricitypole, Embralla, GasPipeline,
                        MetalFence, corn, WoodFence, Tree, wallHited, Settle, StairDismount, TutorialBeacon);
    // the front end: menus, carousels, level selection, scene chain
    COLOSSAL_COMPONENTS(Check_Daily_Reward, CreatureNameplate, DailyRewardView, DinoSelection, ENVSelectionMode, LevelHandler, LevelHandler_Two,
                        LevelHandler_Three, LevelHandler_Mode, LinkDialog, LoadSplash, Load_Scene, MainScene,
                        gorillaSelection, snakeSelection, StartImagecontroller, selectionMode,
                        selectionPanels);
    // sound player, camera shake, settings, menu animation
    COLOSSAL_COMPONENTS(AudioHandler, ButtonTweening, CameraShake, HitStop, ImpactSounds, Ondisable,
                        SettingPanel, panelDelay, tweenButtons);

    // The name matches the "kind" value that WebLinks.h gives for the links file. The lambda
    // captures nothing and leaves the library argument unnamed, because the check needs just the
    // document and its file name; a fault leaves it as the DataError thrown by checkWebLinks.
    SceneLibrary::addChecker("links", [](const Json& doc, const std::string& file, SceneLibrary&) {
        checkWebLinks(doc, file);
    });
    // Uses the constant that webLinkAddress reads at run time, so the file required here and the
    // file the menus consult stay the same if the path changes.
    SceneLibrary::requireFile(kLinksFile);

    registerGameIcons();
}

}  // namespace colossal
