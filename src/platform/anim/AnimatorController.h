#pragma once
// An animation controller read from a data file ("kind": "animator"): parameters, the states of the
// base layer, the transitions between them and the animation events of each state's clip.
//
//   { "kind": "animator", "clips": "anim/clips.json", "entry": "idle",
//     "parameters": [ { "name": "Forward", "type": "float", "default": 0 },
//                     { "name": "Fire", "type": "bool" }, { "name": "Attack", "type": "trigger" },
//                     { "name": "Level", "type": "int", "default": 1 } ],
//     "states": [ { "name": "idle", "clip": "creature_idle", "speed": 1, "loop": true,
//                   "events": [ { "t": 0.5, "call": "Type.op", "arg": 1 } ] } ],
//     "transitions": [ { "from": "idle" | ["idle", "walk"] | "Any", "to": "walk",
//                        "conditions": [ { "parameter": "Forward", "greater": 0.1 } ],
//                        "hasExitTime": false, "exitTime": 1, "duration": 0.2 } ] }
//
// "clips" defaults to anim/clips.json; a state's "loop" defaults to its clip's. Conditions (all must
// hold): float "greater"/"less" a number; int "greater"/"less"/"equals"/"notEqual" a whole number;
// bool "is" true or false; a trigger with no other key means "set". exitTime is in normalised time;
// duration is the cross-fade in seconds. Events call a registered operation on the animator's own
// object when the state's normalised time passes t (0..1) in each loop.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/core/Codec.h"

namespace colossal {

struct TypeInfo;
class SceneLibrary;

enum class ParamType { Float, Bool, Trigger, Int };
// "float", "bool", "trigger", "int": as controller files write the type.
const char* paramTypeName(ParamType t);

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
};

struct Condition {
    enum Kind { Greater, Less, Equals, NotEqual, IsTrue, IsFalse, TriggerSet };
    int param = -1;
    Kind kind = TriggerSet;
    float value = 0;
};

struct AnimEvent {
    float t = 0;
    std::string call;  // "Type.op", as written
    std::string typeName, op;
    const TypeInfo* type = nullptr;  // null when the type is not built into this program
    bool hasArg = false;
    Json arg;
};

struct StateDef {
    std::string name;
    std::string clipName;
    const AnimClip* clip = nullptr;  // null only for a controller read without its clips (data checks)
    float speed = 1;
    bool loop = true;
    std::vector<AnimEvent> events;  // sorted by t

    float length() const { return clip ? clip->length : 1.0f; }
};

struct TransitionDef {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
};

class AnimatorController {
public:
    // Throws DataError naming the file, the state (or parameter) and the field. Without clips only the
    // format is checked: clip names are left unresolved.
    static std::shared_ptr<const AnimatorController> fromJson(const Json& doc, const std::string& file,
                                                              std::shared_ptr<const ClipSet> clips);
    // The file through the data directory's library, with the clips file it names.
    static std::shared_ptr<const AnimatorController> load(SceneLibrary& library, const std::string& file);
    // The clips file a controller document names.
    static std::string clipsFileOf(const Json& doc);

    std::string file;
    std::vector<ParamDef> parameters;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;
    int entry = 0;
    std::vector<int> anyTransitions;                 // indices into transitions, in file order
    std::vector<std::vector<int>> stateTransitions;  // per state

    int findState(const std::string& name) const;
    int findParam(const std::string& name) const;

private:
    std::shared_ptr<const ClipSet> clips_;  // keeps the states' clips alive
    std::unordered_map<std::string, int> stateIndex_, paramIndex_;
};

}  // namespace colossal
