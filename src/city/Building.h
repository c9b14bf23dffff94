#pragma once
// A building: the first two head hits shake it for a second, the third brings it down with an
// explosion, pays its points and removes it 3 s later. A landing drops its rigid body 3 s later.
#include "platform/core/Component.h"

namespace colossal {

class Building : public Component {
public:
    float Score = 3.5f;
    int AttackingHit = 0;  // head contacts so far
    Template BuildingExplosionEffect;

    void onContactBegin(Object& other) override;
    void BuildingRotation();  // shake, and stop 1 s later
    void OFFRotation();
    void removeRigidbody();

    static void describe(Describe<Building>& d) {
        COLOSSAL_FIELDS(d, Score, AttackingHit, BuildingExplosionEffect);
        COLOSSAL_OPS(d, BuildingRotation, OFFRotation, removeRigidbody);
    }

private:
    void collapse();
};

}  // namespace colossal
