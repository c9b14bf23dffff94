/*
 * Reads, writes and runs lists of calls on scene objects. Reading resolves each target and checks
 * the call against the type registry, so a bad name or argument is reported with its place in the
 * list. Running looks everything up again by name, because targets and their components can change
 * after reading; what is missing then is skipped with a warning and the remaining calls still run.
 */
#include "platform/ui/Binding.h"

#include "platform/core/Engine.h"

namespace colossal {
namespace {

constexpr const char* kSetActive = "Object.SetActive";

void checkCall(const BindingCall& c, const std::string& targetPath) {
    // Handled first because it acts on the object itself and has no component type to find in the
    // registry.
    if (c.call == kSetActive) {
        if (!c.hasArg || !c.arg.is_boolean())
            throw DataError(std::string(kSetActive) + " needs \"arg\": true or false");
        return;
    }
    size_t dot = c.call.find('.');
    // "MainScene.Play" has its dot at 9 and splits into "MainScene" and "Play"; ".Play" and
    // "MainScene." are refused because one half would be empty.
    if (dot == std::string::npos || dot == 0 || dot + 1 == c.call.size())
        throw DataError("call \"" + c.call + "\": expected Type.operation or Object.SetActive");
    const std::string typeName = c.call.substr(0, dot), op = c.call.substr(dot + 1);
    const TypeInfo* t = Registry::find(typeName);
    if (!t) throw DataError("call \"" + c.call + "\": unknown component type " + typeName);
    const OpInfo* info = t->findOp(op);
    if (!info) throw DataError("call \"" + c.call + "\": " + typeName + " has no operation " + op);
    if (info->takesArg && !c.hasArg) throw DataError("call \"" + c.call + "\" needs an \"arg\"");
    if (!info->takesArg && c.hasArg) throw DataError("call \"" + c.call + "\" takes no \"arg\"");
    // The component can only be checked on a target that is set; invoke deals with an empty one.
    if (c.target && !c.target->getComponent(*t))
        throw DataError("call \"" + c.call + "\": object " + targetPath + " has no " + typeName);
}

}  // namespace

void Binding::invoke(const Component& source, const char* field) const {
    for (const BindingCall& c : calls) {
        // Names the component and field that hold the binding; together with the call it forms the
        // key that limits each warning to one showing.
        const std::string where = source.path() + " " + source.type().name + "." + field;
        Object* target = c.target.get();
        if (!target) {
            Log::warnOnce(where + "|" + c.call, where + ": the target of " + c.call + " is gone; skipped");
            continue;
        }
        if (c.call == kSetActive) {
            // An argument that is not a boolean counts as false, since calls is public and may be
            // filled without checkCall.
            target->setActive(c.arg.is_boolean() && c.arg.get<bool>());
            continue;
        }
        size_t dot = c.call.find('.');
        const TypeInfo* t = dot == std::string::npos ? nullptr : Registry::find(c.call.substr(0, dot));
        Component* comp = t ? target->getComponent(*t) : nullptr;
        if (!comp) {
            Log::warnOnce(where + "|" + c.call,
                          where + ": " + target->path() + " has nothing to run " + c.call + "; skipped");
            continue;
        }
        // A component was found, so the dot is known to exist and the rest of the string is the
        // operation.
        Engine::callOperation(*comp, c.call.substr(dot + 1), c.hasArg ? &c.arg : nullptr);
    }
}

Json Codec<Binding>::toJson(const Binding& b) {
    Json a = Json::array();
    for (const BindingCall& c : b.calls) {
        // A target that is gone is written as null, which fromJson does not accept as a path.
        Json e = {{"target", c.target ? Json(c.target->path()) : Json(nullptr)}, {"call", c.call}};
        if (c.hasArg) e["arg"] = c.arg;
        a.push_back(std::move(e));
    }
    return a;
}

void Codec<Binding>::fromJson(const Json& j, Binding& b, ValueContext* ctx) {
    if (!j.is_array()) throw DataError("expected a list of calls {\"target\", \"call\", \"arg\"}");
    // Collected apart from b, so that an error in any entry leaves b as it was.
    Binding out;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        try {
            if (!e.is_object()) throw DataError("expected {\"target\": PATH, \"call\": \"Type.op\"}");
            // Unknown keys are errors, so a misspelt "arg" is reported instead of being ignored.
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "target" && it.key() != "call" && it.key() != "arg")
                    throw DataError("unknown key \"" + it.key() + "\"");
            if (!e.contains("target") || !e["target"].is_string())
                throw DataError("\"target\" must be an object path");
            if (!e.contains("call") || !e["call"].is_string())
                throw DataError("\"call\" must be \"Type.op\"");
            BindingCall c;
            const std::string path = e["target"].get<std::string>();
            c.target = resolveOrThrow(ctx, path);
            c.call = e["call"].get<std::string>();
            // Presence is kept apart from the value, so an explicit null still counts as a given
            // argument.
            c.hasArg = e.contains("arg");
            if (c.hasArg) c.arg = e["arg"];
            checkCall(c, path);
            out.calls.push_back(std::move(c));
        } catch (const DataError& err) {
            // Adds the index, counted from 0: a fault in the second entry starts with "[1]: ".
            throw DataError("[" + std::to_string(i) + "]: " + err.what());
        }
    }
    b = std::move(out);
}

}  // namespace colossal
