#pragma once
// The settings panel: the sound switch that silences all output, the music toggle and the graphics
// quality buttons. The switch state lasts for the run, not across runs.
#include "platform/core/Component.h"

namespace colossal {

class SettingPanel : public Component {
public:
    static inline bool issound = false;  // true while the sound is off
    static inline bool ismusic = false;
    Ref<Object> soundON, soundOFF;  // the two sound buttons

    void Soundfun();
    void Musicfun();
    void QualityFun(int num);
    static void describe(Describe<SettingPanel>& d) {
        COLOSSAL_FIELDS(d, soundON, soundOFF);
        COLOSSAL_OPS(d, Soundfun, Musicfun, QualityFun);
        COLOSSAL_STATICS(d, issound, ismusic);
    }

private:
    void setInteractable(const Ref<Object>& button, bool on, const char* field);
};

}  // namespace colossal
