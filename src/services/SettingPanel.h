#pragma once
// The settings panel: the sound switch that silences all output, the music toggle and the graphics
// quality buttons. The switch state lasts for the run, not across runs. It also holds the camera-shake
// switch, which is saved ("CameraShake": 1 on, 2 off; never set reads as on) and shows which way it
// is set as the sound switch does: the button for the state it is in does not take presses.
#include "platform/core/Component.h"

namespace colossal {

class SettingPanel : public Component {
public:
    static inline bool issound = false;  // true while the sound is off
    static inline bool ismusic = false;
    Ref<Object> soundON, soundOFF;  // the two sound buttons
    Ref<Object> shakeON, shakeOFF;  // the two camera-shake buttons

    void Soundfun();
    void Musicfun();
    void QualityFun(int num);
    void Shakefun();

    void start() override;
    static void describe(Describe<SettingPanel>& d) {
        COLOSSAL_FIELDS(d, soundON, soundOFF, shakeON, shakeOFF);
        COLOSSAL_OPS(d, Soundfun, Musicfun, QualityFun, Shakefun);
        COLOSSAL_STATICS(d, issound, ismusic);
    }

private:
    void setInteractable(const Ref<Object>& button, bool on);
    void showShake(bool on);
};

}  // namespace colossal
