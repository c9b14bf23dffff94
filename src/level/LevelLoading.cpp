/*
 * Runs both scene loads as sequences on the holder, spread over frames. Each load is held back by
 * allowSceneActivation until its screen is ready: loadLevel leaves the stepping to stepHeldLoad,
 * while loadSelection fills its slider and releases the scene itself.
 */
#include "level/LevelLoading.h"

#include <cmath>
#include <memory>
#include <string>

#include "frontend/HeldLoad.h"
#include "frontend/Visibility.h"
#include "level/LevelHud.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace colossal {
namespace {

constexpr const char* kSelectionScene = "DinoSelection";

}  // namespace

void LevelLoading::level(int buildIndex) { holder_.startSequence(loadLevel(buildIndex)); }
void LevelLoading::selection() { holder_.startSequence(loadSelection()); }

Sequence LevelLoading::loadLevel(int buildIndex) {
    Engine& engine = Component::engine();
    // LoadScene and LoadScene2 come here without passing nextFor, so the time scale is set here
    // too.
    engine.setTimeScale(1);
    setShown(hud_.load, true);
    hud_.asyn = engine.loadSceneAsync(buildIndex);
    if (hud_.asyn)
        hud_.asyn->allowSceneActivation = false;  // null: not in the build list, the screen reopens
    while (!stepHeldLoad(hud_.asyn.get(), hud_.filling.get())) co_await nextFrame();
}

Sequence LevelLoading::loadSelection() {
    co_await nextFrame();
    std::shared_ptr<SceneLoad> op = Component::engine().loadSceneAsync(kSelectionScene);
    if (op) op->allowSceneActivation = false;
    while (!op || !op->isDone) {
        // Tested on each pass because a load can also fail after it has started; null means there
        // is none to wait for.
        if (!op || op->failed) {
            reopenAfterFailedLoad(op.get());
            co_return;
        }
        // The slider fills in 10 s of game time, so this load never takes less.
        if (Slider* slider = hud_.loadingSlider.get()) {
            // Needs running game time: unlike loadLevel, this sequence does not set the time scale
            // itself.
            slider->setValue(slider->value() + 0.1f * Component::time().deltaTime);
            setText(hud_.loadingText,
                    "<size=35>" + std::to_string(std::lround(slider->value() * 100)) + "%</size>");
            // Both conditions must hold, so a scene that loads quickly still waits for a full
            // slider; the exact comparison counts on the slider stopping at 1.
            if (op->progress >= kSceneReady && slider->value() == 1.0f) op->allowSceneActivation = true;
        }
        co_await nextFrame();
    }
}

}  // namespace colossal
