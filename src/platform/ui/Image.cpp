/*
 * Converts fill methods to and from their data names, keeps the fill amount in range, and mixes an
 * image's own colour with the tint of the button that drives it.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Button.h"

namespace colossal {

Json Codec<ImageFill>::toJson(ImageFill f) {
    switch (f) {
        case ImageFill::Horizontal:
            return "horizontal";
        case ImageFill::Vertical:
            return "vertical";
        case ImageFill::Radial:
            return "radial";
        case ImageFill::None:
            break;
    }
    return "none";
}

void Codec<ImageFill>::fromJson(const Json& j, ImageFill& f, ValueContext*) {
    // A value that is not a string becomes empty text, matches no name and ends in the error
    // below.
    const std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "none")
        f = ImageFill::None;
    else if (s == "horizontal")
        f = ImageFill::Horizontal;
    else if (s == "vertical")
        f = ImageFill::Vertical;
    else if (s == "radial" || s == "radial360")
        f = ImageFill::Radial;
    else
        throw DataError("expected a fill method: none, horizontal, vertical or radial");
}

void Image::setFillAmount(float v) { fillAmount_ = v >= 0 ? clamp01(v) : 0.0f; }  // NaN reads as empty

Color Image::displayColor() const {
    Button* b = tintSource_.get();
    if (!b) return color;
    Color t = b->tint();
    // Computed on each call, so a press shows without any notification: red 0.5 under a tint of
    // 0.78 gives 0.39.
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

void Image::setTintSource(Button* b) { tintSource_ = b; }

void Image::describe(Describe<Image>& d) {
    COLOSSAL_FIELDS(d, color, sprite, picture, fillMethod, raycastTarget);
    d.property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .readOnly("displayColor", &Image::displayColor);
}

}  // namespace colossal
