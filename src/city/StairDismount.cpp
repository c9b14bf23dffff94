#include "city/StairDismount.h"

#include "platform/physics/Ragdoll.h"

namespace colossal {

void StairDismount::do_Ragdoll(Transform* /*direction*/, float /*force*/) {
    if (auto* ragdoll = object().getComponent<Ragdoll>())
        ragdoll->setRagdolled(true);
    else
        warnMissing("Ragdoll");
}

void StairDismount::describe(Describe<StairDismount>& d) {
    d.op("do_Ragdoll", &StairDismount::do_RagdollOp);
    COLOSSAL_OPS(d, gettingDestroy);
}

}  // namespace colossal
