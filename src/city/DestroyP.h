#pragma once
// A self-destruct timer for spawned effects: the object goes `value` seconds after it starts.
#include "platform/core/Component.h"

namespace colossal {

class DestroyP : public Component {
public:
    float value = 3;  // seconds

    void start() override;
    static void describe(Describe<DestroyP>& d) { COLOSSAL_FIELDS(d, value); }
};

}  // namespace colossal
