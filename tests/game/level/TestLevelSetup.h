#pragma once
// Stands in for the creature kinds' level setups in the fixture level: publishes its Players list
// for its kind when it is created.
#include <vector>

#include "level/LevelSetup.h"

namespace colossal::test {

class TestLevelSetup : public Component, public LevelSetup {
public:
    int kind = 0;
    std::vector<Ref<Object>> Players;

    const std::vector<Ref<Object>>& players() const override { return Players; }
    void awake() override { publish(static_cast<Kind>(kind), this); }
    void onDestroy() override { withdraw(static_cast<Kind>(kind), this); }
    static void describe(Describe<TestLevelSetup>& d) { COLOSSAL_FIELDS(d, kind, Players); }
};

}  // namespace colossal::test
