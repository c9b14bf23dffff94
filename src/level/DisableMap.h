#pragma once
// Switches the minimap marker of its object by game mode and level: shown in Free mode, left as the
// scene has it in counting levels, hidden in target levels.
#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

class DisableMap : public Component {
public:
    void start() override;
    // The rule for one kind, by its current-level key.
    void dinoLeveling();
    void gorillaLeveling();
    void snakeLeveling();
    static void describe(Describe<DisableMap>& d) {
        COLOSSAL_OPS(d, dinoLeveling, gorillaLeveling, snakeLeveling);
    }

private:
    void leveling(const CreatureKind& kind);
};

}  // namespace colossal
