#pragma once
// A coloured picture: a sprite by name (or a plain rectangle) or a picture file, with a fill amount
// kept in 0..1.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class Button;

// How much of the picture the fill amount shows. None ignores the fill amount.
// Horizontal fills from the left, vertical from the bottom, radial clockwise from the top.
enum class ImageFill { None, Horizontal, Vertical, Radial };

template <>
struct Codec<ImageFill> {
    static Json toJson(ImageFill f);
    static void fromJson(const Json& j, ImageFill& f, ValueContext*);  // "none", "horizontal", ...
};

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string sprite;  // a name of the sprite set; empty: a plain rectangle
    // A picture file under the data directory (PNG or JPEG), tinted by the colour and clipped to the
    // sprite's shape ("rounded", "panel", "circle"); empty: none.
    std::string picture;
    ImageFill fillMethod = ImageFill::None;
    bool raycastTarget =
        true;  // takes presses for its control; outside a control it blocks what lies beneath

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);
    // What to draw: the colour times the tint of the button that drives this image, and the fill
    // amount that applies (1 when the fill method is None).
    Color displayColor() const;
    float displayFill() const { return fillMethod == ImageFill::None ? 1.0f : fillAmount_; }

    // Used by Button: the button whose tint colours this image (null for none).
    void setTintSource(Button* b);
    static void describe(Describe<Image>& d);

private:
    float fillAmount_ = 1;
    Ref<Button> tintSource_;
};

}  // namespace colossal
