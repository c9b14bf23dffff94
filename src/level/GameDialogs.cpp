#include "level/GameDialogs.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace colossal {

void GameDialogs::awake() { instance = this; }

void GameDialogs::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameDialogs::Dia_Failed() {
    for (Object* cam : engine().findWithTag("MainCamera"))
        if (auto* music = cam->getComponent<AudioSource>()) music->stop();
    if (diaCalled) return;
    diaCalled = true;
    if (auto* source = object().getComponent<AudioSource>())
        source->playOneShot(lvlFail);
    else
        warnMissing("AudioSource");
    if (GameControls) GameControls->setActive(false);
    if (mobileControls) mobileControls->setActive(false);
    if (PauseBtn)
        PauseBtn->setActive(false);
    else
        warnMissing("PauseBtn");
    if (failedPanel)
        failedPanel->setActive(true);
    else
        warnMissing("failedPanel");
    engine().setTimeScale(0);
}

}  // namespace colossal
