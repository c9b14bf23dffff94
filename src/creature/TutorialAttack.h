#pragma once
// On the first level's tutorial attack button of a creature kind: one button serves every creature of
// the kind, so a press goes to the creature in play (the controller that started last).
#include "platform/core/Component.h"

namespace colossal {

class TutorialAttack : public Component {
public:
    void AttackSimple();
    static void describe(Describe<TutorialAttack>& d) { COLOSSAL_OPS(d, AttackSimple); }
};

}  // namespace colossal
