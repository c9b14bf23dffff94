/*
 * Switches the object's ragdoll on when asked; the bound op passes a null direction and zero
 * force, since neither is used.
 */
#include "city/StairDismount.h"

#include "platform/physics/Ragdoll.h"

namespace colossal {

void StairDismount::do_Ragdoll(Transform* /*direction*/, float /*force*/) {
    if (auto* ragdoll = need<Ragdoll>()) ragdoll->setRagdolled(true);
}

void StairDismount::describe(Describe<StairDismount>& d) {
    d.op("do_Ragdoll", &StairDismount::do_RagdollOp);
    COLOSSAL_OPS(d, gettingDestroy);
}

}  // namespace colossal
