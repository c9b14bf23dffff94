#pragma once
// The splash with its consent step: on the first start the consent dialog waits for Agree; then the
// publisher's picture shows for 5 s, a 1-s fade, the game's picture for 5 s, and the main menu opens.
#include "platform/core/Component.h"

namespace colossal {

class StartImagecontroller : public Component {
public:
    Ref<Object> startimage;  // the picture, with an Image and an Animator (triggers "fadein", "fadeout")
    Ref<Object> PrivacyObj;  // the consent dialog
    Ref<Object> GameImg;     // the game's picture, shown in startimage after the publisher's

    static constexpr float kPictureSeconds = 5;
    static constexpr float kFadeSeconds = 1;

    void On_AgreeButton();
    void On_PrivacyButton();
    void companyimagefadein();
    void load_gameimage();
    void gameimagefadein();

    void awake() override;

    static void describe(Describe<StartImagecontroller>& d) {
        COLOSSAL_FIELDS(d, startimage, PrivacyObj, GameImg);
        COLOSSAL_OPS(d, On_AgreeButton, On_PrivacyButton, companyimagefadein, load_gameimage,
                     gameimagefadein);
    }

private:
    void beginSplash();
    void trigger(const char* name);
};

}  // namespace colossal
