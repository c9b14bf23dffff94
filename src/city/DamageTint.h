#pragma once
// The look of damage on a prop or building: its meshes darken toward soot as damage is added (fire
// scorch, head hits). Added to the object the first time it is damaged; the meshes' own colours are
// taken then, so the tint never compounds.
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class MeshRenderer;

class DamageTint : public Component {
public:
    Color soot{0.13f, 0.1f, 0.09f, 1};
    float maxAmount = 0.7f;  // the darkest it gets, as a share of the way to soot

    // Adds damage to `o` (creating its tint on first use); returns the tint now on it.
    static DamageTint* add(Object& o, float amount);
    float amount() const { return amount_; }
    // The meshes' own colours, from before any damage.
    const std::vector<std::pair<Ref<MeshRenderer>, Color>>& baseColours() const { return base_; }

    static void describe(Describe<DamageTint>& d) {
        COLOSSAL_FIELDS(d, soot, maxAmount);
        d.readOnly("amount", &DamageTint::amount);
    }

private:
    void apply();

    std::vector<std::pair<Ref<MeshRenderer>, Color>> base_;
    float amount_ = 0;
    float shown_ = 0;  // the amount the meshes show
};

}  // namespace colossal
