#pragma once
// How the level reaches the selected creature without knowing the setup classes.
//
// Each creature kind's level-setup component (ScriptHolder, ScriptHolder_Two, ScriptHolder_Three)
// derives from Component and from LevelSetup, answers players() with its `Players` list, and
// publishes itself with LevelSetup::publish(kind, this) at the moment its own `instance` is set
// (creation or start), into the level context of the open scene, which ends with the scene; the
// entry also watches the component's lifetime, so a destroyed setup reads as absent. withdraw() in
// onDestroy is still good manners.
//
// The selected creature of a kind is players()[playerSelectionIndex of the kind]. An absent setup,
// an empty entry or an index outside the list gives null (warned once), and callers skip the step.
#include <vector>

#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class LevelSetup {
public:
    virtual ~LevelSetup() = default;
    // The kind's creatures in carousel order.
    virtual const std::vector<Ref<Object>>& players() const = 0;

    // `setup` must also be a Component (its lifetime is what keeps the entry valid).
    static void publish(Kind kind, LevelSetup* setup);
    static void withdraw(Kind kind, const LevelSetup* setup);
    static LevelSetup* instanceFor(Kind kind);
    static Object* selectedCreature(Kind kind);
};

}  // namespace colossal
