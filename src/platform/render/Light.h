#pragma once
// The directional light: it shines along its object's forward axis. Of several, the one enabled last
// lights the scene.
#include "platform/core/Component.h"

namespace colossal {

class Light : public Component {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;

    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Light>& d) { COLOSSAL_FIELDS(d, color, intensity); }

private:
    friend class RenderSystem;
    int renderSlot_ = -1;
};

}  // namespace colossal
