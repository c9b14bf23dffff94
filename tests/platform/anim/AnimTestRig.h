/*
 * Builds animator controllers from JSON held in the test source, so a test can state its whole rig
 * inline, and counts what animation events call. Both makeController overloads end in
 * AnimatorController::fromJson with a ClipSet parsed from kTestClips or the caller's own clips,
 * while AnimProbe offers Hit and Say as operations.
 */
#pragma once
// Helpers for the animation tests: controllers from inline JSON and a component that records the
// operations animation events call.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace colossal::test {

// Clips for small rigs: only "LegFL" moves.
inline const char* kTestClips = R"({ "kind": "clips", "clips": {
    "rest":  { "length": 1, "channels": [] },
    "once":  { "length": 1, "loop": false, "channels": [] },
    "two":   { "length": 2, "channels": [] },
    "up40":  { "length": 1, "channels": [ { "target": "LegFL", "property": "rotation.x", "keys": [[0, 40]] } ] },
    "swing": { "length": 1, "channels": [ { "target": "LegFL", "property": "rotation.x", "sine": { "amplitude": 30 } } ] }
} })";

// Takes a parsed document, so a test can change it for each row before the controller is built, as
// the speed and condition tests do.
inline std::shared_ptr<const AnimatorController> makeController(const Json& doc,
                                                                const char* clips = kTestClips) {
    return AnimatorController::fromJson(doc, "test.json",
                                        ClipSet::fromJson(Json::parse(clips), "clips.json"));
}
inline std::shared_ptr<const AnimatorController> makeController(const char* json,
                                                                const char* clips = kTestClips) {
    return makeController(Json::parse(json), clips);
}

class AnimProbe : public Component {
public:
    int hits = 0;
    std::vector<std::string> said;
    void Hit() { ++hits; }
    void Say(std::string s) { said.push_back(s); }
    // Registers both methods by name, so event JSON can call them as "AnimProbe.Hit" and
    // "AnimProbe.Say".
    static void describe(Describe<AnimProbe>& d) { COLOSSAL_OPS(d, Hit, Say); }
};

}  // namespace colossal::test
