/*
 * Describes the HUD references and the scene's operations in one place, so that each component
 * carrying this part offers the same names. The target check also lives here: it asks the
 * objectives and, when they are met, leaves the end of the level to the flow.
 */
#include "level/LevelDialogue.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace colossal {

void LevelDialogue::checkSuccess() {
    // Can be called again after the targets are met, because succeed refuses a run already
    // claimed. The string must match the Complete operation described below.
    if (LevelObjectives::targetsMet()) flow.succeed("Complete");
}

void LevelDialogue::describe(DescribePart<LevelDialogue>& d) {
    using C = LevelHud;
    COLOSSAL_FIELDS(d, load, filling);
    // Described through a getter, as the JSON that asynState builds from the load; it stands
    // between filling and loadingSlider to keep LevelHud's declared order.
    d.readOnly("asyn", &C::asynState);
    COLOSSAL_FIELDS(d, loadingSlider, loadingText, checkDinoSelection, checkGorillaSelection,
                    checksnakeSelection, MainCamera, canvasCamera, UIcanvas, leveling, StaminaBar, pointsBar,
                    messageText, miniMap, ScoreBar, levelingBar, infoButton, CompletePanel, FailedPanel,
                    PausePanel, Controls, PauseButton, CameraButton, Buttonsound, HealthBar, gorillaStamina,
                    gorillaBar, dinoStamina, dinoBar, snakeStamina, snakeBar, targets, checkTargets,
                    pedestriansText, animalsText, totalTargetText, totalTarget1Text, Scoretarget,
                    busesCountText, buildingsCountText, pointsText);
    COLOSSAL_OPS(d, dinoLeveling, gorillaLeveling, snakeLeveling, checkSuccess, ClearUI, ShowUI, Complete,
                 Failed, DailoguePause, Pause_btn, Resume_btn, Restart, Btn_Main, Btn_Next, dinoNextButton,
                 gorillaNextButton, snakeNextButton, LoadScene, LoadScene2, LoadScene1);
}

}  // namespace colossal
