/*
 * Darkens an object's meshes toward soot in proportion to the damage added so far. add() creates
 * the component on first use and records each mesh's colour, and apply() blends from those
 * records.
 */
#include "city/DamageTint.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"

namespace colossal {

DamageTint* DamageTint::add(Object& o, float amount) {
    auto* tint = o.getComponent<DamageTint>();
    if (!tint) {
        tint = o.addComponent<DamageTint>();
        std::vector<MeshRenderer*> meshes;
        o.getComponentsInChildren(meshes);
        tint->base_.reserve(meshes.size());
        for (MeshRenderer* m : meshes) tint->base_.emplace_back(m, m->color);
    }
    tint->amount_ = std::clamp(tint->amount_ + amount, 0.0f, tint->maxAmount);
    // Small steps (a flame adds a little every frame) are gathered: the meshes change in visible steps.
    if (std::fabs(tint->amount_ - tint->shown_) >= 0.02f || tint->amount_ == tint->maxAmount) tint->apply();
    return tint;
}

// Blends from the recorded colour, not the current one: red 0.8 at amount 0.5 gives 0.8 + (0.13 -
// 0.8) * 0.5 = 0.465. Alpha is kept.
void DamageTint::apply() {
    shown_ = amount_;
    for (auto& [mesh, base] : base_) {
        MeshRenderer* m = mesh.get();
        if (!m) continue;
        const float k = amount_;
        m->color = {base.r + (soot.r - base.r) * k, base.g + (soot.g - base.g) * k, base.b + (soot.b - base.b) * k,
                    base.a};
    }
}

}  // namespace colossal
