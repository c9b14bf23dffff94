/*
 * Publishes itself as the shared instance and, when told of a failure, stops the camera music,
 * swaps the level's controls for the fail panel and freezes time.
 */
#include "level/GameDialogs.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace colossal {

void GameDialogs::awake() { instance = this; }

void GameDialogs::onDestroy() {
    // Another instance may have taken over the reference by now; only its present holder clears
    // it.
    if (instance == this) instance = nullptr;
}

void GameDialogs::Dia_Failed() {
    for (Object* cam : engine().findWithTag("MainCamera"))
        if (auto* music = cam->getComponent<AudioSource>()) music->stop();
    // Repeated calls still stop the music, but the sound and the panel come once.
    if (diaCalled) return;
    diaCalled = true;
    if (auto* source = need<AudioSource>()) source->playOneShot(lvlFail);
    if (GameControls) GameControls->setActive(false);
    if (mobileControls) mobileControls->setActive(false);
    if (PauseBtn) PauseBtn->setActive(false);
    if (failedPanel) failedPanel->setActive(true);
    engine().setTimeScale(0);
}

}  // namespace colossal
