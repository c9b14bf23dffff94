/*
 * Measures each frame how far the creature is from the playable edge and switches the hint only
 * when its state must change; without a creature it is hidden.
 */
#include "level/BoundaryHint.h"

#include <algorithm>
#include <cmath>

#include "level/LevelContext.h"

namespace colossal {

void BoundaryHint::update() {
    Object* h = hint.get();
    if (!h) return;
    Object* creature = LevelContext::current().creature.get();
    bool near = false;
    if (creature) {
        const Vec3 p = creature->transform().position();
        // Positive beyond the edge, negative inside: with 180 and 25, near begins past 155 on
        // either axis.
        near = std::max(std::fabs(p.x) - halfSize.x, std::fabs(p.z) - halfSize.y) > -margin;
    }
    if (h->activeSelf() != near) h->setActive(near);
}

}  // namespace colossal
