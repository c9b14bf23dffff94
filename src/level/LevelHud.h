#pragma once
// The objects of a level's HUD and dialogs as the scene names them: the fields of the dialogue
// controller, in its declared order. The dialogue controller and the points keeper each hold one,
// set to the same objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Image;
class Slider;
class Text;
struct SceneLoad;

struct LevelHud {
    Ref<Object> load;  // loading panel of the level-to-level loads
    Ref<Image> filling;
    std::shared_ptr<SceneLoad> asyn;  // the running level load
    Ref<Slider> loadingSlider;        // progress of the load of the creature selection
    Ref<Text> loadingText;
    Ref<Object> checkDinoSelection, checkGorillaSelection, checksnakeSelection;
    Ref<Object> MainCamera;
    Ref<Object> canvasCamera;           // the completion camera
    Ref<Object> UIcanvas;               // the in-level HUD
    std::vector<Ref<Object>> leveling;  // the five radiation-signal groups
    Ref<Object> StaminaBar, pointsBar, messageText, miniMap, ScoreBar, levelingBar, infoButton;
    Ref<Object> CompletePanel, FailedPanel, PausePanel;
    Ref<Object> Controls, PauseButton, CameraButton;
    std::string Buttonsound;  // clip of the dialog buttons
    Ref<Image> HealthBar;     // the energy bar
    std::string gorillaStamina, gorillaBar, dinoStamina, dinoBar, snakeStamina, snakeBar;  // sprites
    std::vector<Ref<Object>> targets;       // HUD objective items: animals, people, buses, buildings
    std::vector<Ref<Object>> checkTargets;  // HUD groups of the first and the second objective
    Ref<Text> pedestriansText, animalsText, totalTargetText, totalTarget1Text, Scoretarget;
    Ref<Text> busesCountText, buildingsCountText, pointsText;

    Json asynState() const;
};

}  // namespace colossal
