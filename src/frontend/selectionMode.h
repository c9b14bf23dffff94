#pragma once
// The creature-kind panel of the selection scene: dino, gorilla or snake, then on to that carousel.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace colossal {

class selectionMode : public Component {
public:
    std::vector<Ref<Object>> dinoMode;     // the two objects that open the dino carousel
    std::vector<Ref<Object>> gorillaMode;  // ... the gorilla carousel
    std::vector<Ref<Object>> snakeMode;    // ... the snake carousel
    Ref<Object> modeSelection;             // this panel
    Ref<Object> envSelection;              // the environment panel
    std::string buttonSound;
    Ref<Text> coinsText;

    void dinoSelection();
    void gorillaSelection();
    void snakeSelection();
    void nextButton();
    void backButton();

    // Every opening preselects dino; the demo keys stay as they are.
    void onEnable() override;

    static void describe(Describe<selectionMode>& d) {
        COLOSSAL_FIELDS(d, dinoMode, gorillaMode, snakeMode, modeSelection, envSelection, buttonSound,
                        coinsText);
        COLOSSAL_SOUND_CLIPS(d, buttonSound);
        COLOSSAL_OPS(d, dinoSelection, gorillaSelection, snakeSelection, nextButton, backButton);
    }

private:
    // Writes the kind keys (and, for a kind button, the demo keys) with `kind` (0 dino, 1 gorilla,
    // 2 snake) at 1 and the others at 0.
    void chooseKind(int kind, bool demo);
};

}  // namespace colossal
