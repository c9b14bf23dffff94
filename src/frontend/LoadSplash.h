#pragma once
// The other splash controller: a first-start notice that waits for its continue control; later starts
// go straight on. The main menu follows 4 s after the notice is dismissed.
#include "platform/core/Component.h"

namespace colossal {

class LoadSplash : public Component {
public:
    Ref<Object> consent;  // the first-start notice

    static constexpr float kNextSceneSeconds = 4;

    void MainMenu();
    void PrivacyPolicy();
    void NextScene();

    void start() override;

    static void describe(Describe<LoadSplash>& d) {
        COLOSSAL_FIELDS(d, consent);
        COLOSSAL_OPS(d, MainMenu, PrivacyPolicy, NextScene);
    }
};

}  // namespace colossal
