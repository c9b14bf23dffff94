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
        COLOSSAL_FIELDS(d, failedPanel, GameControls, PauseBtn, mobileControls, lvlFail, buttonSound,
                        diaCalled);
        COLOSSAL_OPTIONAL(d, mobileControls);
        COLOSSAL_OPS(d, Dia_Failed);
        COLOSSAL_STATICS(d, instance);
    }
};

}  // namespace colossal
