#include "level/LevelDialogue.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace colossal {

void LevelDialogue::checkSuccess() {
    if (LevelObjectives::targetsMet()) flow.succeed("Complete");
}

void LevelDialogue::describe(DescribePart<LevelDialogue>& d) {
    using C = LevelHud;
    using D = LevelDialogue;
    d.field("load", &C::load)
        .field("filling", &C::filling)
        .readOnly("asyn", &C::asynState)
        .field("loadingSlider", &C::loadingSlider)
        .field("loadingText", &C::loadingText)
        .field("checkDinoSelection", &C::checkDinoSelection)
        .field("checkGorillaSelection", &C::checkGorillaSelection)
        .field("checksnakeSelection", &C::checksnakeSelection)
        .field("MainCamera", &C::MainCamera)
        .field("canvasCamera", &C::canvasCamera)
        .field("UIcanvas", &C::UIcanvas)
        .field("leveling", &C::leveling)
        .field("StaminaBar", &C::StaminaBar)
        .field("pointsBar", &C::pointsBar)
        .field("messageText", &C::messageText)
        .field("miniMap", &C::miniMap)
        .field("ScoreBar", &C::ScoreBar)
        .field("levelingBar", &C::levelingBar)
        .field("infoButton", &C::infoButton)
        .field("CompletePanel", &C::CompletePanel)
        .field("FailedPanel", &C::FailedPanel)
        .field("PausePanel", &C::PausePanel)
        .field("Controls", &C::Controls)
        .field("PauseButton", &C::PauseButton)
        .field("CameraButton", &C::CameraButton)
        .field("Buttonsound", &C::Buttonsound)
        .field("HealthBar", &C::HealthBar)
        .field("gorillaStamina", &C::gorillaStamina)
        .field("gorillaBar", &C::gorillaBar)
        .field("dinoStamina", &C::dinoStamina)
        .field("dinoBar", &C::dinoBar)
        .field("snakeStamina", &C::snakeStamina)
        .field("snakeBar", &C::snakeBar)
        .field("targets", &C::targets)
        .field("checkTargets", &C::checkTargets)
        .field("pedestriansText", &C::pedestriansText)
        .field("animalsText", &C::animalsText)
        .field("totalTargetText", &C::totalTargetText)
        .field("totalTarget1Text", &C::totalTarget1Text)
        .field("Scoretarget", &C::Scoretarget)
        .field("busesCountText", &C::busesCountText)
        .field("buildingsCountText", &C::buildingsCountText)
        .field("pointsText", &C::pointsText)
        .op("dinoLeveling", &D::dinoLeveling)
        .op("gorillaLeveling", &D::gorillaLeveling)
        .op("snakeLeveling", &D::snakeLeveling)
        .op("checkSuccess", &D::checkSuccess)
        .op("ClearUI", &D::ClearUI)
        .op("ShowUI", &D::ShowUI)
        .op("Complete", &D::Complete)
        .op("Failed", &D::Failed)
        .op("DailoguePause", &D::DailoguePause)
        .op("Pause_btn", &D::Pause_btn)
        .op("Resume_btn", &D::Resume_btn)
        .op("Restart", &D::Restart)
        .op("Btn_Main", &D::Btn_Main)
        .op("Btn_Next", &D::Btn_Next)
        .op("dinoNextButton", &D::dinoNextButton)
        .op("gorillaNextButton", &D::gorillaNextButton)
        .op("snakeNextButton", &D::snakeNextButton)
        .op("LoadScene", &D::LoadScene)
        .op("LoadScene2", &D::LoadScene2)
        .op("LoadScene1", &D::LoadScene1);
}

}  // namespace colossal
