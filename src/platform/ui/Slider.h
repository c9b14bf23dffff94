#pragma once
// A value in 0..1 shown by the fill amount of its fill image (a progress bar, a loading slider).
#include "platform/core/Component.h"
#include "platform/ui/Binding.h"

namespace colossal {

class Image;

class Slider : public Component {
public:
    Ref<Image> fillImage;    // its fill amount follows the value
    Binding onValueChanged;  // called after the value changes (not while the scene is being read)

    float value() const { return value_; }
    void setValue(float v);  // kept in 0..1
    void awake() override;
    static void describe(Describe<Slider>& d);

private:
    void showValue();
    float value_ = 0;
};

}  // namespace colossal
