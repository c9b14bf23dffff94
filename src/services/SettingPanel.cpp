#include "services/SettingPanel.h"

#include "creature/CameraShake.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void SettingPanel::Soundfun() {
    AudioSystem* audio = engine().system<AudioSystem>();
    if (!audio) warnMissing("AudioSystem");
    if (issound) {
        if (audio) audio->resumeAll();
        issound = false;
        prefs::set(keys::kSound, 1);
        setInteractable(soundOFF, false, "soundOFF");
        setInteractable(soundON, true, "soundON");
    } else {
        issound = true;
        if (audio) audio->pauseAll();
        prefs::set(keys::kSound, 2);
        setInteractable(soundOFF, true, "soundOFF");
        setInteractable(soundON, false, "soundON");
    }
}

void SettingPanel::start() {
    // Only a panel that has the shake buttons shows the setting.
    if (shakeON || shakeOFF) showShake(CameraShake::settingOn());
}

void SettingPanel::Shakefun() {
    const bool on = !CameraShake::settingOn();
    prefs::set(keys::kCameraShake, on ? 1 : 2);
    CameraShake::shakeOn = on;
    showShake(on);
}

void SettingPanel::showShake(bool on) {
    setInteractable(shakeON, !on, "shakeON");
    setInteractable(shakeOFF, on, "shakeOFF");
}

void SettingPanel::Musicfun() { ismusic = !ismusic; }

void SettingPanel::QualityFun(int num) {
    if (SystemServices* s = engine().services)
        s->setQuality(num);
    else
        warnMissing("services");
}

void SettingPanel::setInteractable(const Ref<Object>& button, bool on, const char* field) {
    if (Button* b = button ? button->getComponent<Button>() : nullptr)
        b->interactable = on;
    else
        warnMissing(field);
}

}  // namespace colossal
