#pragma once
// On a person's ragdoll model: lets the model go limp under physics when asked.
#include "platform/core/Component.h"

namespace colossal {

class StairDismount : public Component {
public:
    // The model goes limp; the direction and force leave the fall to physics.
    void do_Ragdoll(Transform* direction, float force);
    // Told when its person vanishes; nothing shows.
    void gettingDestroy() {}

    static void describe(Describe<StairDismount>& d);

private:
    // Console and bindings: [direction path or null, force], both ignored.
    void do_RagdollOp(Json /*args*/) { do_Ragdoll(nullptr, 0); }
};

}  // namespace colossal
