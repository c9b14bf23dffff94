#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"

namespace colossal {

void Image::describe(Describe<Image>& d) {
    d.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

COLOSSAL_REGISTER(Image)
COLOSSAL_REGISTER(Canvas)

}  // namespace colossal
