#pragma once
// The level's dialogue and HUD controller: prepares the current creature kind's part of the scene and
// its objective, shows the counts, and runs the level's end — completion, failure, pause, restart,
// Home and Next with its creature offers and loading routines.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class Image;
class Slider;
class Text;
struct SceneLoad;

class Game_Dailogue : public Component {
public:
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

    static inline Ref<Game_Dailogue> instance;
    static inline bool checkTarget = false;  // the counting objective is met: the score check runs

    void awake() override;
    void start() override;

    // Objective set-up of one kind: one table, the kind's current-level key.
    void dinoLeveling();
    void gorillaLeveling();
    void snakeLeveling();

    void checkSuccess();  // the target check, after each mission target destroyed
    void ClearUI();
    void ShowUI();

    void Complete();
    void Failed();
    void DailoguePause();
    void Pause_btn();
    void Resume_btn();
    void Restart();
    void Btn_Main();
    void Btn_Next();
    void dinoNextButton();
    void gorillaNextButton();
    void snakeNextButton();
    void LoadScene();   // the ENV1 level scene, held
    void LoadScene2();  // the ENV2 level scene, held
    void LoadScene1();  // the creature selection, at least 10 s

    static void describe(Describe<Game_Dailogue>& d);

protected:
    // A level completes once and Free-mode pauses bank only what is not banked yet: the completion
    // would otherwise pay the coins again for each further qualifying check or pause.
    struct LevelRun {
        bool completionScheduled = false;
        bool completed = false;
        int bankedPoints = 0;  // of GameHandler::currentscore, already in the coins
    };
    static LevelRun levelRun_;
    static void beginLevelRun();
    // True (and the completion marked as scheduled) when this level has not claimed its completion yet.
    static bool claimCompletion();
    // Shows the success effect (child 1) of the selected creature of each current kind.
    static void showSuccessEffects();
    // The points not yet paid into the coins, marked as paid.
    static int takeUnbankedPoints();
    // Pays them into the coins, which stop at the largest amount the store holds.
    static void bankUnbankedPoints();

    void playButtonSound();
    void setShown(const Ref<Object>& o, bool shown, const char* field);
    void setShownAt(const std::vector<Ref<Object>>& list, int i, bool shown, const char* field);

private:
    void setUpObjective(const CreatureKind& kind);
    void nextFor(const CreatureKind& kind);
    Sequence loadLevel(int buildIndex);
    Sequence loadSelection();
    Json asynState() const;
};

}  // namespace colossal
