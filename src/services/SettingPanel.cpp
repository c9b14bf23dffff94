/*
 * Soundfun() and Shakefun() flip a setting, save it as 1 for on or 2 for off, and swap which
 * button of its pair takes presses. The sound state is a static flag shared by every panel, while
 * the shake state is asked of CameraShake. Quality goes straight to the system services and is not
 * kept here.
 */
#include "services/SettingPanel.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Button.h"
#include "services/CameraShake.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

void SettingPanel::Soundfun() {
    // May be null: the flag, the saved value and the buttons change all the same.
    AudioSystem* audio = engine().system<AudioSystem>();
    if (issound) {
        if (audio) audio->resumeAll();
        issound = false;
        prefs::set(keys::kSound, 1);
        setInteractable(soundOFF, false);
        setInteractable(soundON, true);
    } else {
        issound = true;
        if (audio) audio->pauseAll();
        prefs::set(keys::kSound, 2);
        setInteractable(soundOFF, true);
        setInteractable(soundON, false);
    }
}

void SettingPanel::start() {
    // Only a panel that has the shake buttons shows the setting.
    if (shakeON || shakeOFF) showShake(CameraShake::settingOn());
}

void SettingPanel::Shakefun() {
    // Read once, before saving; the store, the running shake and the buttons then all get this one
    // value.
    const bool on = !CameraShake::settingOn();
    prefs::set(keys::kCameraShake, on ? 1 : 2);
    CameraShake::shakeOn = on;
    showShake(on);
}

void SettingPanel::showShake(bool on) {
    setInteractable(shakeON, !on);
    setInteractable(shakeOFF, on);
}

void SettingPanel::Musicfun() { ismusic = !ismusic; }

void SettingPanel::QualityFun(int num) {
    if (SystemServices* s = engine().services) s->setQuality(num);
}

// An empty reference is skipped, so a panel may leave out either button.
void SettingPanel::setInteractable(const Ref<Object>& button, bool on) {
    if (Button* b = button ? need<Button>(*button) : nullptr) b->interactable = on;
}

}  // namespace colossal
