#pragma once
// Slides a menu control sideways into place each time it is shown.
#include "platform/core/Component.h"

namespace colossal {

class ButtonTweening : public Component {
public:
    float value = 0;  // target local x

    void onEnable() override;
    static void describe(Describe<ButtonTweening>& d) { COLOSSAL_FIELDS(d, value); }
};

}  // namespace colossal
