#pragma once
// A list of calls that a control (or an animation event) makes: each calls a registered operation
// "Type.op" on a component of the target object, with an optional argument, or "Object.SetActive"
// with true or false. In data: [ { "target": "/Menu", "call": "MainScene.Play" },
//                               { "target": "/Canvas/Daily", "call": "Object.SetActive", "arg": false } ]
// A file is checked when it is read: the target must exist and carry the type, the operation must
// exist, and the argument must be given exactly when the operation takes one.
#include <string>
#include <vector>

#include "platform/core/Codec.h"

namespace colossal {

class Component;

struct BindingCall {
    Ref<Object> target;
    std::string call;  // "Type.op" or "Object.SetActive"
    bool hasArg = false;
    Json arg;
};

class Binding {
public:
    std::vector<BindingCall> calls;

    bool empty() const { return calls.empty(); }
    // Makes the calls in order. A target destroyed since, or without the component, is skipped with
    // a warning naming the source (the component and field that hold the binding).
    void invoke(const Component& source, const char* field) const;
};

template <>
struct Codec<Binding> {
    static Json toJson(const Binding& b);
    static void fromJson(const Json& j, Binding& b, ValueContext* ctx);
};

}  // namespace colossal
