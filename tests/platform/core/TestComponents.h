/*
 * Recorder turns lifecycle calls into "label.hook" strings in one journal shared by all instances,
 * so a test can compare the order of calls across objects. Linker holds references that the scene
 * loader fills in by field name.
 */
#pragma once
// Components that record their lifecycle calls, for the engine tests.
#include <string>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Component.h"

namespace colossal::test {

// Returned by reference: recorders append to the same list that tests read and clear.
std::vector<std::string>& journal();

class Recorder : public Component {
public:
    std::string label = "?";
    int updates = 0, fixedUpdates = 0;
    void awake() override { journal().push_back(label + ".awake"); }
    void onEnable() override { journal().push_back(label + ".onEnable"); }
    void start() override { journal().push_back(label + ".start"); }
    // The counter runs whether or not logging is on; only the journal entry depends on logUpdates.
    void update() override {
        ++updates;
        if (logUpdates) journal().push_back(label + ".update");
    }
    void fixedUpdate() override {
        ++fixedUpdates;
        if (logUpdates) journal().push_back(label + ".fixedUpdate");
    }
    void lateUpdate() override {
        if (logUpdates) journal().push_back(label + ".lateUpdate");
    }
    void onDisable() override { journal().push_back(label + ".onDisable"); }
    void onDestroy() override { journal().push_back(label + ".onDestroy"); }
    void Ping() { journal().push_back(label + ".Ping"); }
    void Say(std::string s) { journal().push_back(label + ".Say:" + s); }
    bool logUpdates = false;
    // Fields listed here can be set from scene data, as "label" is in the loader's tests; the two
    // counters are left out.
    static void describe(Describe<Recorder>& d) {
        COLOSSAL_FIELDS(d, label, logUpdates);
        COLOSSAL_OPS(d, Ping, Say);
    }
};

// References of every kind, for the scene loader's tests.
class Linker : public Component {
public:
    Ref<Object> target;
    Ref<Recorder> rec;
    Template spawn;
    std::vector<Ref<Object>> list;
    static void describe(Describe<Linker>& d) { COLOSSAL_FIELDS(d, target, rec, spawn, list); }
};

}  // namespace colossal::test
