#pragma once
// The directional light: it shines along its object's forward axis.
#include "platform/core/Component.h"

namespace colossal {

class Light : public Component {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    static void describe(Describe<Light>& d) { d.field("color", &Light::color).field("intensity", &Light::intensity); }
};

}  // namespace colossal
