#pragma once
// Opens the selection scene: at the environment panel, or straight at the carousel of the kind
// already chosen (a level's outcome dialog sends the player back to the carousel of the kind played).
#include "platform/core/Component.h"

namespace colossal {

class selectionPanels : public Component {
public:
    Ref<Object> envPanel, modePanel;
    Ref<Object> dinoPanel, gorillaPanel, snakePanel;
    Ref<Object> dinos, gorillas, snakes;

    void awake() override;

    static void describe(Describe<selectionPanels>& d) {
        COLOSSAL_FIELDS(d, envPanel, modePanel, dinoPanel, gorillaPanel, snakePanel, dinos, gorillas, snakes);
    }
};

}  // namespace colossal
