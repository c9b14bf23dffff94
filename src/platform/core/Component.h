#pragma once
// The base of every scene component. The engine calls the hooks at the moments DESIGN.md lists;
// a component reaches the rest of the engine through the services below.
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace colossal {

class Engine;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    const TypeInfo& type() const { return *type_; }
    std::string path() const { return owner_->path(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return activeState_; }

    // Lifecycle and events, called by the engine.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContactBegin(Object& /*other*/) {}
    virtual void onTriggerEnter(Object& /*other*/) {}

    // Services.
    static Engine& engine();
    static const Time& time();
    // Runs this component's registered operation `op` after `seconds` of game time, never in this frame.
    void invoke(const std::string& op, float seconds);
    void cancelInvoke(const std::string& op = "");
    bool isInvoking(const std::string& op) const;
    void startSequence(Sequence seq);
    void stopAllSequences();
    Object* instantiate(const Template& t, Vec3 position, Quat rotation);
    static void destroy(Object* o, float delay = 0);
    static void destroy(Component* c);
    // Warns once (per object and field) that `index` falls outside the list field at `field` (one of
    // this component's members, found by its place: the call names nothing) or picks an empty entry.
    void warnIndex(const void* field, int index) const;
    // The component T on `o` (this component's own object when not given) that this one works with;
    // null, with a warning once naming both, when `o` has none.
    template <class T>
    T* need(const Object& o) const {
        T* t = o.getComponent<T>();
        if (!t) warnNeed(o, Registry::of<T>().name);
        return t;
    }
    template <class T>
    T* need() const {
        return need<T>(*owner_);
    }

    Lifetime& lifetime() { return lifetime_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    static void describe(Describe<Component>&) {}

private:
    void warnNeed(const Object& o, const std::string& typeName) const;
    friend class Object;
    friend class Engine;
    Object* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeState_ = false;  // onEnable has run and onDisable has not
    bool destroyed_ = false;
    int slots_[4] = {-1, -1, -1, -1};  // positions in the engine's phase lists
    Lifetime lifetime_;
};

inline Lifetime& lifetimeOf(Component* c) { return c->lifetime(); }

template <class T>
T* Object::addComponent() {
    return static_cast<T*>(addComponent(Registry::of<T>()));
}

}  // namespace colossal
