/*
 * Carries out the non-inline part of a component: switching it on and off, forwarding services to
 * the current engine, and composing warnings. The services hold no state here and need an engine
 * to be current, because the pointer is dereferenced unchecked.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace colossal {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside the span between awake and destruction only the flag changes and no hook runs.
    if (!awoken_ || destroyed_) return;
    bool want = enabled_ && owner_->activeInHierarchy();
    if (want == activeState_) return;
    // Stored before the hook runs, so a setEnabled call made inside the hook compares against the
    // new state. Under an inactive parent both sides are false and the function has already
    // returned.
    activeState_ = want;
    if (want) {
        onEnable();
        // Enabling again after start has run calls onEnable but queues no second start.
        if (!started_) engine().queueStart(*this);
    } else {
        onDisable();
    }
}

Engine& Component::engine() { return *Engine::current(); }
const Time& Component::time() { return Engine::current()->time(); }

void Component::invoke(const std::string& op, float seconds) { engine().invoke(*this, op, seconds); }
void Component::cancelInvoke(const std::string& op) { engine().cancelInvoke(*this, op); }
bool Component::isInvoking(const std::string& op) const { return Engine::current()->isInvoking(*this, op); }
void Component::startSequence(Sequence seq) { engine().startSequence(*this, std::move(seq)); }
void Component::stopAllSequences() { engine().stopSequences(*this); }

Object* Component::instantiate(const Template& t, Vec3 position, Quat rotation) {
    return engine().instantiate(t, position, rotation);
}

void Component::destroy(Object* o, float delay) { Engine::current()->destroy(o, delay); }
void Component::destroy(Component* c) { Engine::current()->destroy(c); }

void Component::warnIndex(const void* field, int index) const {
    const FieldInfo* f = type_ ? type_->fieldAt(*this, field) : nullptr;
    // The key leaves out the index, so bad entries 5 and 9 of one list give a single warning.
    std::string where = path() + " " + (type_ ? type_->name : std::string("component")) + "." +
                        (f ? f->name : std::string("?"));
    Log::warnOnce(where, "missing entry: " + where + "[" + std::to_string(index) +
                             "] is outside the list or empty; skipped");
}

void Component::warnNeed(const Object& o, const std::string& typeName) const {
    std::string who = path() + " " + (type_ ? type_->name : std::string("component"));
    Log::warnOnce(who + " needs " + o.path() + " " + typeName,
                  "missing component: " + who + " needs a " + typeName + " on " + o.path() + "; skipped");
}

}  // namespace colossal
