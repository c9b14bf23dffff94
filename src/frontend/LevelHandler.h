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
        d.field("freemode", &T::freemode)
            .field("mCam", &T::mCam)
            .field("pos", &T::pos)
            .field("rot", &T::rot)
            .field("Buttons", &T::Buttons)
            .field("filling", &T::filling)
            .readOnly("asyn", static_cast<Json (T::*)() const>(&T::asynJson))
            .field("loadingPannel", &T::loadingPannel)
            .field("pressed", &T::pressed)
            .field("index", &T::index)
            .field("levelsContent", &T::levelsContent)
            .field("buttonSound", &T::buttonSound)
            .field("buttonSound1", &T::buttonSound1)
            .field("scoretext", &T::scoretext)
            .field("showMessage", &T::showMessage)
            .staticField("checkFreeMode", &T::checkFreeMode)
            .op("playButton", &T::playButton)
            .op("Levels", &T::Levels)
            .op("ScoreLevel", &T::ScoreLevel)
            .op("ClickLeft", &T::ClickLeft)
            .op("ClickRight", &T::ClickRight)
            .op("unlockSelectButton", &T::unlockSelectButton)
            .op("freeMode", &T::freeMode)
            .op("ChallengeMode", &T::ChallengeMode)
            .op("ButtonBack", &T::ButtonBack)
            .op("cameraMove", &T::cameraMove)
            .op("LoadScene", &T::LoadScene)
            .op("LoadScene1", &T::LoadScene1);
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
