#pragma once
// A coloured picture: a sprite by name (or a plain rectangle), with a fill amount kept in 0..1.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;                    // a name of the sprite set; empty: a plain rectangle
    std::string fillMethod = "none";       // none, horizontal, vertical, radial
    bool raycastTarget = true;             // takes pointer presses for its control

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v) { fillAmount_ = clamp01(v); }
    static void describe(Describe<Image>& d);

private:
    float fillAmount_ = 1;
};

}  // namespace colossal
