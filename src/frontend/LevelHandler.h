#pragma once
// The level-selection screen of the scene "LevelHandler": browse the ten levels of a creature kind
// over a model of the city, start an open one in Challenge mode, or start Free mode once all ten are
// open. One implementation, registered for the three kinds as LevelHandler (dino), LevelHandler_Two
// (gorilla) and LevelHandler_Three (snake); they differ only in their level-lock and current-level keys.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frontend/CarouselMove.h"
#include "frontend/HeldLoad.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/CreatureKind.h"

namespace colossal {

struct SceneLoad;

// "SuccessScore" for the levels 1..10, by 0-based level index.
inline constexpr std::array<int, 10> kLevelScoreTargets = {50, 80, 100, 120, 150, 200, 230, 250, 270, 300};
// Build indices of the level scenes of ENV1 and ENV2.
inline constexpr int kEnv1LevelScene = 4;
inline constexpr int kEnv2LevelScene = 5;

template <Kind K>
class LevelSelectionScreen : public Component {
public:
    Ref<Object> freemode;  // the Free-mode button; its first child is its lock overlay
    Ref<Object> mCam;
    std::vector<Vec3> pos;
    std::vector<StopAngles> rot;
    std::vector<Ref<Object>> Buttons;  // 0, 1: open-level controls; 2, 3: locked-level controls
    Ref<Image> filling;
    std::shared_ptr<SceneLoad> asyn;
    Ref<Object> loadingPannel;
    bool pressed = false;                    // a level start was accepted: later starts are ignored
    int index = 0;                           // level in view, 0-based
    std::vector<Ref<Object>> levelsContent;  // level entries; the first child of each is its lock overlay
    std::string buttonSound;
    std::string buttonSound1;
    Ref<Text> scoretext;
    Ref<Object> showMessage;
    static inline bool checkFreeMode = false;

    void playButton();
    void Levels(int n);
    void ScoreLevel(int a);
    void ClickLeft();
    void ClickRight();
    void unlockSelectButton();
    void freeMode();
    void ChallengeMode();
    void ButtonBack();
    void cameraMove();
    void LoadScene();
    void LoadScene1();

    void start() override;

    template <class T>
    static void describe(Describe<T>& d) {
        COLOSSAL_FIELDS(d, freemode, mCam, pos, rot, Buttons, filling);
        d.readOnly("asyn", static_cast<Json (T::*)() const>(&T::asynJson));
        COLOSSAL_FIELDS(d, loadingPannel, pressed, index, levelsContent, buttonSound, buttonSound1, scoretext,
                        showMessage);
        COLOSSAL_SOUND_CLIPS(d, buttonSound, buttonSound1);
        COLOSSAL_STATICS(d, checkFreeMode);
        COLOSSAL_OPS(d, playButton, Levels, ScoreLevel, ClickLeft, ClickRight, unlockSelectButton, freeMode,
                     ChallengeMode, ButtonBack, cameraMove, LoadScene, LoadScene1);
    }

    Json asynJson() const { return sceneLoadJson(asyn); }

private:
    static const CreatureKind& kind() { return creatureKind(K); }
    static int levelLock();
    void browse(int step);
    void showLevelControls(bool open);
    void setLockOverlay(int i, bool shown);
    void startLevelScene();
    Sequence loadLevelScene(int buildIndex);
};

class LevelHandler : public LevelSelectionScreen<Kind::Dino> {};
class LevelHandler_Two : public LevelSelectionScreen<Kind::Gorilla> {};
class LevelHandler_Three : public LevelSelectionScreen<Kind::Snake> {};

}  // namespace colossal
