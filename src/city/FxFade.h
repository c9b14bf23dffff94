#pragma once
// A short-lived mesh effect (claw slashes, a flash, a bite's teeth): over `seconds` of game time the
// object grows from `startScale` to `endScale` times its own scale, moves by `move` (its own axes),
// and its meshes fade from their colour to clear; then it destroys itself.
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class MeshRenderer;

class FxFade : public Component {
public:
    float seconds = 0.3f;
    Vec3 startScale{1, 1, 1}, endScale{1, 1, 1};
    Vec3 move;
    float fadeFrom = 0.4f;  // share of the life before the fade starts

    void start() override;
    void update() override;
    static void describe(Describe<FxFade>& d) {
        COLOSSAL_FIELDS(d, seconds, startScale, endScale, move, fadeFrom);
        COLOSSAL_RANGE(d, 0, 3600, seconds);
        COLOSSAL_RANGE(d, 0, 1000, startScale, endScale);
    }

private:
    void show(float t);

    std::vector<std::pair<Ref<MeshRenderer>, Color>> meshes_;
    Vec3 scale0_, pos0_;
    float age_ = 0;
};

}  // namespace colossal
