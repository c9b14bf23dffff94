/*
 * Clamps and stores a value, mirrors it into the fill image and reports changes once the component
 * is awake.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/Image.h"

namespace colossal {

void Slider::setValue(float v) {
    v = v >= 0 ? clamp01(v) : 0.0f;  // NaN reads as empty
    // Compared after clamping, so setting 1.5 on a full slider changes nothing and invokes
    // nothing.
    if (v == value_) return;
    value_ = v;
    showValue();
    if (awoken()) onValueChanged.invoke(*this, "onValueChanged");
}

void Slider::awake() { showValue(); }

void Slider::showValue() {
    if (Image* i = fillImage.get()) i->setFillAmount(value_);
}

void Slider::describe(Describe<Slider>& d) {
    d.property("value", &Slider::value, &Slider::setValue);
    COLOSSAL_FIELDS(d, fillImage, onValueChanged);
}

}  // namespace colossal
