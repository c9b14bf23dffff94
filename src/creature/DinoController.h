#pragma once
// The player's creature. One component serves every creature kind in both environments; it holds
// its concerns as parts (movement, attacks, energy, tutorial), registers their fields under its own
// name, and runs the operations the scene binds, each of which may use several parts. Death is its own.
#include "creature/CreatureAttacks.h"
#include "creature/CreatureEnergy.h"
#include "creature/CreatureMovement.h"
#include "creature/CreatureTutorial.h"
#include "platform/core/Component.h"

namespace colossal {

class DinoController : public Component {
public:
    static inline Ref<DinoController> instance;  // the controller that started last (null once gone)

    CreatureMovement movement{*this};
    CreatureAttacks attacks{*this};
    CreatureEnergy energy{*this};
    CreatureTutorial tutorial{*this};
    // Switched off at death: the fire effect and the on-screen controls.
    Ref<Object> fireFx;
    Ref<Object> Controls;

    void Move(Vec3 move, bool jump);

    void AttackSimple();
    void Atack();
    void Atack2();
    void ForceFly();
    void Land();  // the end of a flight: down to the ground, walking again
    void Die();
    void disableMessage();
    void DinoHitCollider();
    void Apply_Explosion_Force();
    void wait();

    bool dead() const { return dead_; }

    void start() override;
    void fixedUpdate() override;
    void onContactBegin(Object& other) override;
    static void describe(Describe<DinoController>& d);

private:
    void fireAttack(const char* trigger);

    bool dead_ = false;
};

}  // namespace colossal
