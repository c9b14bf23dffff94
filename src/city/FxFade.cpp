/*
 * Drives scale, offset and alpha from a single life fraction, computed each time from the values
 * captured in start, so rounding does not build up over frames.
 */
#include "city/FxFade.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"

namespace colossal {

void FxFade::start() {
    std::vector<MeshRenderer*> found;
    object().getComponentsInChildren(found);
    for (MeshRenderer* m : found) meshes_.emplace_back(m, m->color);
    scale0_ = transform().localScale();
    pos0_ = transform().localPosition();
    show(0);
}

void FxFade::update() {
    age_ += time().deltaTime;
    // A life of zero or less counts as finished on the first update.
    const float t = seconds > 0 ? std::min(age_ / seconds, 1.0f) : 1.0f;
    show(t);
    if (t >= 1) destroy(&object());
}

void FxFade::show(float t) {
    const float ease = 1 - (1 - t) * (1 - t);  // fast out, slow to settle
    transform().setLocalScale(scale0_ * (startScale + (endScale - startScale) * ease));
    transform().setLocalPosition(pos0_ + transform().localRotation() * (move * ease));
    // With fadeFrom 0.4, t = 0.7 leaves 1 - 0.3 / 0.6, half the base alpha.
    const float fade = t <= fadeFrom ? 1 : 1 - (t - fadeFrom) / std::max(1 - fadeFrom, 1e-3f);
    for (auto& [mesh, base] : meshes_)
        if (MeshRenderer* m = mesh.get()) m->color.a = base.a * fade;
}

}  // namespace colossal
