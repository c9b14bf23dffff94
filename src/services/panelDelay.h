#pragma once
// Fills a bar over TimeDelay seconds of game time, then hides its own panel.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace colossal {

class panelDelay : public Component {
public:
    bool check = false;  // the bar filled and the panel was hidden
    Ref<Image> Bar;
    float TimeDelay = 2;

    void onEnable() override;
    void update() override;
    static void describe(Describe<panelDelay>& d) {
        COLOSSAL_FIELDS(d, check, Bar, TimeDelay);
        COLOSSAL_RANGE(d, 0, 3600, TimeDelay);
    }
};

}  // namespace colossal
