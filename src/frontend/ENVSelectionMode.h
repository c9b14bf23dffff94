#pragma once
// The environment panel of the selection scene: choose ENV1 or ENV2, then go on to the creature kinds.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace colossal {

class ENVSelectionMode : public Component {
public:
    Ref<Object> modeSelection;  // the creature-kind panel
    Ref<Object> envSelection;   // this panel
    std::string buttonSound;
    Ref<Text> coinsText;

    void ENV1Selection();
    void ENV2Selection();
    void nextButton();
    void backButton();

    // Runs once per visit, and only when the panel is really shown: it clears the stored environment.
    void start() override;

    static void describe(Describe<ENVSelectionMode>& d) {
        COLOSSAL_FIELDS(d, modeSelection, envSelection, buttonSound, coinsText);
        COLOSSAL_SOUND_CLIPS(d, buttonSound);
        COLOSSAL_OPS(d, ENV1Selection, ENV2Selection, nextButton, backButton);
    }

private:
    void openKinds();
};

}  // namespace colossal
