/*
 * Turns an animator document into a checked controller in which names have become indices and clip
 * pointers, so a running animator need not search by name to follow a transition or test a
 * condition. Reading goes from parameters to state names, state bodies, the entry state and then
 * transitions, since later parts look up what earlier ones stored. The helpers at the top convert
 * one parameter, event or condition, and report bad input through a reader that carries the file
 * and the element's place. Loading by path adds the clips document first and then takes the same
 * route.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/anim/AnimDataReader.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
namespace {

using anim::AnimDataReader;

// The label for error messages is worked out before the reader exists, so even an entry with a
// missing or non-string name can be pointed at: the third parameter is then reported as "#2".
ParamDef readParam(const Json& j, const std::string& file, size_t index) {
    std::string name = j.is_object() && j.contains("name") && j["name"].is_string()
                           ? j["name"].get<std::string>()
                           : std::string("#") + std::to_string(index);
    AnimDataReader r(j, file + ": parameter \"" + name + "\"");
    r.onlyKeys({"name", "type", "default"});
    ParamDef p;
    p.name = r.text("name");
    std::string type = r.text("type");
    if (type == "float") {
        p.type = ParamType::Float;
        p.f = r.number("default", 0);
    } else if (type == "bool") {
        p.type = ParamType::Bool;
        p.b = r.flag("default", false);
    } else if (type == "int") {
        p.type = ParamType::Int;
        p.i = r.whole("default", 0);
    } else if (type == "trigger") {
        p.type = ParamType::Trigger;
        // Only the presence of the key matters here: even "default": false is refused for a
        // trigger.
        if (r.has("default")) r.fail("default", "a trigger starts unset");
    } else {
        r.fail("type", "expected float, bool, int or trigger, not \"" + type + "\"");
    }
    return p;
}

// The place names the state and the prefix the position inside it, such as "events[2].", so a
// message leads to one event among several of the same state.
AnimEvent readEvent(const Json& j, const std::string& place, const std::string& prefix) {
    AnimDataReader r(j, place, prefix);
    r.onlyKeys({"t", "call", "arg"});
    AnimEvent e;
    e.t = r.number("t");
    // Both ends are allowed, so an event may sit at exactly 0 or exactly 1.
    if (e.t < 0 || e.t > 1) r.fail("t", "expected a normalised time in 0..1");
    e.call = r.text("call");
    size_t dot = e.call.find('.');
    // Both sides of the first dot must be non-empty. "Door.open" has its dot at 4 and splits into
    // "Door" and "open"; ".open" (dot at 0) and "Door." (dot + 1 equals the size, 5) are refused.
    // Later dots stay in the operation: "A.b.c" gives "A" and "b.c".
    if (dot == std::string::npos || dot == 0 || dot + 1 == e.call.size())
        r.fail("call", "expected \"Type.operation\", not \"" + e.call + "\"");
    e.typeName = e.call.substr(0, dot);
    e.op = e.call.substr(dot + 1);
    e.hasArg = r.has("arg");
    if (e.hasArg) e.arg = r.at("arg");
    // Object is handled before the registry lookup and returns with type still null. A null type
    // therefore does not by itself mean a missing game type; code that runs events has to look at
    // typeName first.
    if (e.typeName == "Object") {
        if (e.op != "SetActive") r.fail("call", "the built-in Object has only SetActive");
        if (!e.hasArg || !e.arg.is_boolean()) r.fail("arg", "Object.SetActive needs true or false");
        return e;
    }
    // Game types may be missing from a tool built without them; when present, the operation must exist.
    e.type = Registry::find(e.typeName);
    if (e.type) {
        const OpInfo* op = e.type->findOp(e.op);
        if (!op) r.fail("call", e.typeName + " has no operation " + e.op);
        // The declaration and the file must agree both ways. The error lands on "call" when an
        // argument is missing, because there is no "arg" key to point at, and on "arg" when there
        // is one too many.
        if (op->takesArg != e.hasArg)
            r.fail(op->takesArg ? "call" : "arg",
                   e.call + (op->takesArg ? " needs an \"arg\"" : " takes no argument"));
    }
    return e;
}

// Needs a controller whose parameters are already read, because the condition keeps an index into
// that list and the parameter's type decides which tests are legal.
Condition readCondition(const Json& j, const AnimatorController& c, const std::string& place,
                        const std::string& prefix) {
    AnimDataReader r(j, place, prefix);
    r.onlyKeys({"parameter", "greater", "less", "equals", "notEqual", "is"});
    std::string name = r.text("parameter");
    Condition cond;
    cond.param = c.findParam(name);
    if (cond.param < 0) r.fail("parameter", "unknown parameter \"" + name + "\"");
    const ParamType type = c.parameters[cond.param].type;
    const char* tests[] = {"greater", "less", "equals", "notEqual", "is"};
    const char* test = nullptr;
    // Finds the single test key. With both "greater" and "less" present, the first pass stores
    // "greater" and the next one fails on "less", so a range has to be written as two conditions.
    for (const char* t : tests)
        if (r.has(t)) {
            if (test) r.fail(t, "a condition tests one thing; split it into two conditions");
            test = t;
        }
    std::string what = std::string(paramTypeName(type)) + " parameter \"" + name + "\"";
    // Must come before the missing-test check below, since a trigger is the one type for which
    // having no test is correct.
    if (type == ParamType::Trigger) {
        if (test) r.fail(test, "a trigger condition takes no test (it holds while the trigger is set)");
        cond.kind = Condition::TriggerSet;
        return cond;
    }
    if (!test) r.fail("", "missing the test for " + what);
    std::string t = test;
    if (type == ParamType::Bool) {
        if (t != "is") r.fail(t, "a bool parameter is tested with \"is\"");
        // The fallback value plays no part, as "is" is known to be present by now. "is": false
        // becomes IsFalse, so the wanted value lives in the kind and cond.value stays 0.
        cond.kind = r.flag("is", true) ? Condition::IsTrue : Condition::IsFalse;
        return cond;
    }
    if (t == "is") r.fail(t, "\"is\" tests a bool, not the " + what);
    if (type == ParamType::Float && (t == "equals" || t == "notEqual"))
        r.fail(t, "a float parameter is tested with \"greater\" or \"less\"");
    // Only an int gets this far with "equals" or "notEqual"; floats were turned away just above.
    cond.kind = t == "greater"  ? Condition::Greater
                : t == "less"   ? Condition::Less
                : t == "equals" ? Condition::Equals
                                : Condition::NotEqual;
    // Both number types share one float threshold. An int's is still read as a whole number first,
    // and whole numbers up to 16777216 keep their exact value in a float.
    cond.value = type == ParamType::Int ? static_cast<float>(r.whole(test, 0)) : r.number(test);
    return cond;
}

}  // namespace

const char* paramTypeName(ParamType t) {
    switch (t) {
        case ParamType::Float:
            return "float";
        case ParamType::Bool:
            return "bool";
        case ParamType::Trigger:
            return "trigger";
        case ParamType::Int:
            return "int";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new type is left out.
    return "?";
}

// Never fails: a document that is not an object, or whose "clips" is not a string, yields the
// default path. Complaining about a bad "clips" value is left to fromJson.
std::string AnimatorController::clipsFileOf(const Json& doc) {
    if (doc.is_object() && doc.contains("clips") && doc["clips"].is_string())
        return doc["clips"].get<std::string>();
    return "anim/clips.json";
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const Json& doc,
                                                                       const std::string& file,
                                                                       std::shared_ptr<const ClipSet> clips) {
    AnimDataReader top(doc, file);
    top.onlyKeys({"kind", "clips", "parameters", "entry", "states", "transitions"});
    if (top.text("kind") != "animator") top.fail("kind", "expected \"animator\"");
    // The result is dropped on purpose: the clips arrive already loaded, and this call only checks
    // the field.
    if (top.has("clips")) top.text("clips");
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    c->clips_ = clips;

    if (top.has("parameters")) {
        const Json& params = top.list("parameters");
        for (size_t i = 0; i < params.size(); ++i) {
            ParamDef p = readParam(params[i], file, i);
            if (c->paramIndex_.count(p.name))
                throw DataError(file + ": parameter \"" + p.name + "\": name: used twice");
            // The index is taken before the push, when the size equals the position the parameter
            // is about to get. The name is also copied as the key before p is moved from.
            c->paramIndex_[p.name] = static_cast<int>(c->parameters.size());
            c->parameters.push_back(std::move(p));
        }
    }

    const Json& states = top.list("states");
    if (states.empty()) top.fail("states", "a controller needs at least one state");
    // Names first, so that the reader of each state can report it by name.
    for (size_t i = 0; i < states.size(); ++i) {
        const Json& s = states[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
            s["name"].get<std::string>().empty())
            throw DataError(file + ": states[" + std::to_string(i) + "]: name: every state needs a name");
        std::string name = s["name"].get<std::string>();
        if (name == "Any")
            throw DataError(file + ": state \"Any\": name: \"Any\" stands for every state in transitions");
        if (c->stateIndex_.count(name)) throw DataError(file + ": state \"" + name + "\": name: used twice");
        // This index is right only because the next loop pushes exactly one state per entry, in
        // the same order. Skipping an entry there would shift every later index.
        c->stateIndex_[name] = static_cast<int>(i);
    }
    for (size_t i = 0; i < states.size(); ++i) {
        StateDef st;
        // Read without checks, which the first loop has already made.
        st.name = states[i]["name"].get<std::string>();
        std::string place = file + ": state \"" + st.name + "\"";
        AnimDataReader r(states[i], place);
        r.onlyKeys({"name", "clip", "speed", "loop", "events"});
        st.clipName = r.text("clip");
        if (clips) {
            st.clip = clips->find(st.clipName);
            if (!st.clip) r.fail("clip", "no clip named \"" + st.clipName + "\"");
        }
        st.speed = r.number("speed", 1);
        if (st.speed < 0) r.fail("speed", "must not be negative");
        // An explicit "loop" wins, then the clip's own setting; without clips the fallback is
        // true.
        st.loop = r.flag("loop", st.clip ? st.clip->loop : true);
        if (r.has("events")) {
            const Json& events = r.list("events");
            for (size_t e = 0; e < events.size(); ++e)
                st.events.push_back(readEvent(events[e], place, "events[" + std::to_string(e) + "]."));
            // Stable, so events at the same t keep their file order: times 0.5, 0.2, 0.5 become
            // 0.2, then the two 0.5 events as written.
            std::stable_sort(st.events.begin(), st.events.end(), [](auto& a, auto& b) { return a.t < b.t; });
        }
        c->states.push_back(std::move(st));
    }

    std::string entry = top.text("entry");
    c->entry = c->findState(entry);
    if (c->entry < 0) top.fail("entry", "no state named \"" + entry + "\"");

    // Gives each state a list, empty if nothing leaves it, so the lists can be indexed by state
    // without a check.
    c->stateTransitions.resize(c->states.size());
    if (top.has("transitions")) {
        const Json& list = top.list("transitions");
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& tj = list[i];
            std::string prefix = "transitions[" + std::to_string(i) + "].";
            // Errors name the state the transition leaves (the first one when it leaves several).
            std::string fromName = "?";
            // Only picks a name for messages and tolerates any shape; "from" is properly validated
            // further down.
            if (tj.is_object() && tj.contains("from")) {
                const Json& f = tj["from"];
                if (f.is_string())
                    fromName = f.get<std::string>();
                else if (f.is_array() && !f.empty() && f[0].is_string())
                    fromName = f[0].get<std::string>();
            }
            AnimDataReader r(tj, file + ": state \"" + fromName + "\"", prefix);
            r.onlyKeys({"from", "to", "conditions", "hasExitTime", "exitTime", "duration"});
            TransitionDef t;
            std::string to = r.text("to");
            t.to = c->findState(to);
            if (t.to < 0) r.fail("to", "no state named \"" + to + "\"");
            if (r.has("conditions")) {
                const Json& conds = r.list("conditions");
                for (size_t k = 0; k < conds.size(); ++k)
                    t.conditions.push_back(readCondition(conds[k], *c, r.place(),
                                                         prefix + "conditions[" + std::to_string(k) + "]."));
            }
            t.hasExitTime = r.flag("hasExitTime", false);
            t.exitTime = r.number("exitTime", 1);
            // An exit time without its flag is an error instead of being silently ignored. Values
            // above 1 are accepted: 2.5 means halfway through the third loop.
            if (r.has("exitTime") && !t.hasExitTime)
                r.fail("exitTime", "set \"hasExitTime\": true to use an exit time");
            if (t.exitTime < 0) r.fail("exitTime", "must not be negative");
            t.duration = r.number("duration", 0);
            if (t.duration < 0) r.fail("duration", "must not be negative");
            // With neither, the transition would hold at once whenever its source state was
            // current.
            if (t.conditions.empty() && !t.hasExitTime)
                r.fail("conditions", "a transition needs conditions or an exit time");

            std::vector<std::string> froms;
            const Json& f = r.at("from");
            if (f.is_string()) {
                froms.push_back(f.get<std::string>());
            } else if (f.is_array() && !f.empty()) {
                for (const Json& n : f) {
                    if (!n.is_string()) r.fail("from", "expected state names");
                    froms.push_back(n.get<std::string>());
                }
            } else {
                r.fail("from", "expected a state name, a list of state names or \"Any\"");
            }
            // One entry becomes a separate transition per source, identical except for from. If
            // the first entry leaves ["idle", "walk"], it fills transitions 0 and 1 and the second
            // entry starts at 2, so these indices need not match the positions in the file.
            for (const std::string& name : froms) {
                int index = (int)c->transitions.size();
                if (name == "Any") {
                    // Checked per name, so "Any" inside a list is refused with an exit time as
                    // well.
                    if (t.hasExitTime)
                        r.fail("hasExitTime", "a transition from any state cannot wait for an exit time");
                    t.from = -1;
                    c->anyTransitions.push_back(index);
                } else {
                    t.from = c->findState(name);
                    if (t.from < 0) r.fail("from", "no state named \"" + name + "\"");
                    c->stateTransitions[t.from].push_back(index);
                }
                c->transitions.push_back(t);
            }
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(SceneLibrary& library,
                                                                   const std::string& file) {
    const Json& doc = library.document(file);
    std::string clipsFile = clipsFileOf(doc);
    std::shared_ptr<const ClipSet> clips;
    // A DataError from the clips is rethrown with the controller's path in front, so the message
    // shows which controller asked for them.
    try {
        clips = ClipSet::fromJson(library.document(clipsFile), clipsFile);
    } catch (const DataError& e) {
        throw DataError(file + ": clips: " + e.what());
    }
    return fromJson(doc, file, clips);
}

// Returns -1 for an unknown name, which callers must test before indexing. It reads only the name
// map, so it works as soon as the names are collected, before the states themselves exist.
int AnimatorController::findState(const std::string& name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

int AnimatorController::findParam(const std::string& name) const {
    auto it = paramIndex_.find(name);
    return it == paramIndex_.end() ? -1 : it->second;
}

}  // namespace colossal
