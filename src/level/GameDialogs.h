#pragma once
// The fail dialog of the creature-death path: shown once, with its sound, and the game stopped.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class GameDialogs : public Component {
public:
    Ref<Object> failedPanel, GameControls, PauseBtn, mobileControls;
    std::string lvlFail, buttonSound;  // clips
    bool diaCalled = false;
    static inline Ref<GameDialogs> instance;

    void awake() override;
    void onDestroy() override;
    void Dia_Failed();
    static void describe(Describe<GameDialogs>& d) {
        d.field("failedPanel", &GameDialogs::failedPanel)
            .field("GameControls", &GameDialogs::GameControls)
            .field("PauseBtn", &GameDialogs::PauseBtn)
            .field("mobileControls", &GameDialogs::mobileControls)
            .field("lvlFail", &GameDialogs::lvlFail)
            .field("buttonSound", &GameDialogs::buttonSound)
            .field("diaCalled", &GameDialogs::diaCalled)
            .op("Dia_Failed", &GameDialogs::Dia_Failed)
            .staticField("instance", &GameDialogs::instance);
    }
};

}  // namespace colossal
