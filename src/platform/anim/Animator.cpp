/*
 * Plays a controller's state machine on the limbs below an object. `install` resets playback and
 * binds channel targets to child transforms; each `step` then advances time, fires events,
 * finishes or begins a transition and writes the pose, in that order. Parameter setters only store
 * values, which `holds` reads at the next step. `generation_` rises whenever playback is replaced,
 * so code that calls out to events can tell that the state it was working on is gone.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Damp.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
namespace {

// Direct children are tried before any deeper level, then each child's subtree in turn, so the
// first match wins where names repeat. The starting object itself is never matched.
Object* findDescendant(const Object& o, const std::string& name) {
    for (auto& c : o.children())
        if (c->name == name) return c.get();
    for (auto& c : o.children())
        if (Object* f = findDescendant(*c, name)) return f;
    return nullptr;
}

// Loops passed in one step are bounded, so a huge step cannot stall the frame on events.
constexpr long kMaxLoopsPerStep = 64;

}  // namespace

// ---------------------------------------------------------------- controller

void Animator::setController(const std::string& file) {
    // Before awakening only the path is kept, and `awake` does the loading; afterwards the switch
    // takes effect at once.
    controllerFile_.path = file;
    ctrl_.reset();
    if (!awoken()) return;
    load();
    install();
}

// Takes a ready controller, so nothing is read from file; `awake` sees `ctrl_` set and skips
// `load`. Null leaves the animator without a controller.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    ctrl_ = std::move(controller);
    controllerFile_.path = ctrl_ ? ctrl_->file : "";
    if (awoken()) install();
}

void Animator::load() {
    ctrl_.reset();
    if (controllerFile_.path.empty()) return;
    Engine& e = engine();
    try {
        if (auto* sys = e.system<AnimationSystem>())
            ctrl_ = sys->controller(e.library(), controllerFile_.path);
        else
            ctrl_ = AnimatorController::load(e.library(), controllerFile_.path);
    } catch (const DataError& err) {
        // A bad file is reported and not passed on: `ctrl_` stays null, and `install` and `step`
        // then return early.
        Log::warn(path() + ": Animator.controller: " + err.what() + "; the animator stays idle");
    }
}

void Animator::install() {
    // Must come before `bind`, which records the current local pose as rest. Without it, a limb
    // caught mid-swing would keep that swing as its new rest pose.
    restoreRest();
    bound_.clear();
    links_.clear();
    pose_.clear();
    values_.clear();
    cur_ = next_ = {};
    fading_ = false;
    ++generation_;
    if (!ctrl_) return;
    // Values are stored in the order of the controller's parameters, so one index serves both
    // lists.
    for (const ParamDef& p : ctrl_->parameters) values_.push_back({p.f, p.i, p.b, 0});
    bind();
    cur_ = {ctrl_->entry, 0, 0};
    applyPose();
}

// Fills `links_` with (channel, limb) pairs for each state. A limb used by several states or
// channels gets a single entry in `bound_`, so its offsets add up in one place and its rest pose
// is recorded once.
void Animator::bind() {
    links_.assign(ctrl_->states.size(), {});
    for (size_t s = 0; s < ctrl_->states.size(); ++s) {
        const AnimClip* clip = ctrl_->states[s].clip;
        if (!clip) continue;
        for (size_t c = 0; c < clip->channels.size(); ++c) {
            const std::string& name = clip->channels[c].target;
            int index = -1;
            for (size_t b = 0; b < bound_.size(); ++b)
                if (bound_[b].name == name) index = static_cast<int>(b);
            if (index < 0) {
                // A body without this part (a snake has no legs) just skips the channel.
                Object* o = findDescendant(object(), name);
                if (!o) continue;
                Transform& t = o->transform();
                // Links hold an index, not a pointer, because `bound_` may move its elements as it
                // grows.
                index = static_cast<int>(bound_.size());
                bound_.push_back({Ref<Transform>(&t), name, t.localPosition(), t.localRotation()});
            }
            links_[s].push_back({static_cast<int>(c), index});
        }
    }
    pose_.assign(bound_.size(), PoseOffset{});
}

void Animator::restoreRest() {
    for (Bound& b : bound_)
        if (Transform* t = b.transform.get()) {
            t->setLocalPosition(b.restPosition);
            t->setLocalRotation(b.restRotation);
        }
}

// ---------------------------------------------------------------- lifecycle

void Animator::awake() {
    // A controller handed over before awakening is kept instead of being loaded again.
    if (!ctrl_) load();
    install();
}

void Animator::onEnable() {
    // Coming back after being hidden starts over from the entry state with default parameters.
    if (resetOnEnable_) install();
    resetOnEnable_ = false;
    if (auto* sys = engine().system<AnimationSystem>()) sys->add(*this);
}

void Animator::onDisable() {
    // Only marks the reset; `install` waits until the next enable, so the limbs keep their last
    // pose while disabled.
    resetOnEnable_ = true;
    if (auto* sys = engine().system<AnimationSystem>()) sys->remove(*this);
}

// ---------------------------------------------------------------- parameters

const Animator::Value* Animator::value(const std::string& name, ParamType type, const char* use) const {
    // Common lookup for the getters and setters. It answers null without a controller, for an
    // unknown name or for a type that does not match; the last two are logged once, so a call
    // repeated each frame does not flood the log. Callers then do nothing or return a zero or
    // false default.
    if (!ctrl_) return nullptr;
    int i = ctrl_->findParam(name);
    if (i < 0) {
        Log::warnOnce(path() + " Animator param " + name,
                      path() + ": Animator: " + use + ": the controller has no parameter \"" + name + "\"");
        return nullptr;
    }
    if (ctrl_->parameters[i].type != type) {
        Log::warnOnce(path() + " Animator param type " + name + use,
                      path() + ": Animator: " + use + ": \"" + name + "\" is a " +
                          paramTypeName(ctrl_->parameters[i].type) + " parameter");
        return nullptr;
    }
    return &values_[i];
}

Animator::Value* Animator::value(const std::string& name, ParamType type, const char* use) {
    // Reuses the const lookup; casting the result back is valid because this overload runs only on
    // a non-const animator.
    return const_cast<Value*>(static_cast<const Animator*>(this)->value(name, type, use));
}

void Animator::setFloat(const std::string& name, float v) {
    if (Value* p = value(name, ParamType::Float, "setFloat")) {
        p->f = v;
        // A direct set is a jump, so the speed left from earlier damping is dropped and would not
        // carry into the next damped call.
        p->velocity = 0;
    }
}

// Makes one damping step towards v, with the speed kept beside the value between calls, so it has
// to be called repeatedly to approach the target.
void Animator::setFloat(const std::string& name, float v, float dampTime, float deltaTime) {
    if (Value* p = value(name, ParamType::Float, "setFloat"))
        p->f = dampTowards(p->f, v, p->velocity, dampTime, deltaTime);
}

float Animator::getFloat(const std::string& name) const {
    const Value* p = value(name, ParamType::Float, "getFloat");
    return p ? p->f : 0;
}

void Animator::setBool(const std::string& name, bool v) {
    if (Value* p = value(name, ParamType::Bool, "setBool")) p->b = v;
}

bool Animator::getBool(const std::string& name) const {
    const Value* p = value(name, ParamType::Bool, "getBool");
    return p && p->b;
}

void Animator::setInteger(const std::string& name, int v) {
    if (Value* p = value(name, ParamType::Int, "setInteger")) p->i = v;
}

int Animator::getInteger(const std::string& name) const {
    const Value* p = value(name, ParamType::Int, "getInteger");
    return p ? p->i : 0;
}

// The trigger stays set until a transition that tests it begins, or until `resetTrigger`; setting
// it twice before then counts once.
void Animator::setTrigger(const std::string& name) {
    if (Value* p = value(name, ParamType::Trigger, "setTrigger")) p->b = true;
}

void Animator::resetTrigger(const std::string& name) {
    if (Value* p = value(name, ParamType::Trigger, "resetTrigger")) p->b = false;
}

bool Animator::isTriggerSet(const std::string& name) const {
    const Value* p = value(name, ParamType::Trigger, "isTriggerSet");
    return p && p->b;
}

Json Animator::parametersField() const {
    Json out = Json::object();
    if (!ctrl_) return out;
    for (size_t i = 0; i < ctrl_->parameters.size(); ++i) {
        const ParamDef& p = ctrl_->parameters[i];
        const Value& v = values_[i];
        switch (p.type) {
            case ParamType::Float:
                out[p.name] = v.f;
                break;
            case ParamType::Int:
                out[p.name] = v.i;
                break;
            case ParamType::Bool:
            case ParamType::Trigger:
                out[p.name] = v.b;
                break;
        }
    }
    return out;
}

// Entries are applied one at a time, so those before a rejected one keep their new values. Whole
// numbers are accepted for Float parameters, but an Int parameter refuses a fractional number.
void Animator::SetParametersOp(Json values) {
    if (!values.is_object()) throw DataError("expected an object of parameter name -> value");
    if (!ctrl_) throw DataError("the animator has no controller");
    for (auto it = values.begin(); it != values.end(); ++it) {
        int i = ctrl_->findParam(it.key());
        if (i < 0) throw DataError("no parameter \"" + it.key() + "\"");
        const ParamType type = ctrl_->parameters[i].type;
        Value& v = values_[i];
        if (type == ParamType::Float && it->is_number()) {
            Codec<float>::fromJson(*it, v.f, nullptr);
            v.velocity = 0;
        } else if (type == ParamType::Int && it->is_number_integer()) {
            Codec<int>::fromJson(*it, v.i, nullptr);
        } else if ((type == ParamType::Bool || type == ParamType::Trigger) && it->is_boolean()) {
            v.b = it->get<bool>();
        } else {
            throw DataError("\"" + it.key() + "\" is a " + paramTypeName(type) + " parameter");
        }
    }
}

// ---------------------------------------------------------------- states

void Animator::play(const std::string& state) {
    if (!ctrl_) {
        Log::warnOnce(path() + " Animator play", path() + ": Animator.play: no controller");
        return;
    }
    // An unknown state leaves the current playback running. A known one restarts from time 0, even
    // when it is already playing, and cuts off a fade.
    int s = ctrl_->findState(state);
    if (s < 0) {
        Log::warnOnce(path() + " Animator play " + state,
                      path() + ": Animator.play: no state \"" + state + "\"");
        return;
    }
    cur_ = {s, 0, 0};
    fading_ = false;
    ++generation_;
    applyPose();
}

std::string Animator::currentState() const {
    // During a fade this is still the state being left; `nextState` names the one coming in.
    return ctrl_ && cur_.state >= 0 ? ctrl_->states[cur_.state].name : std::string();
}

std::string Animator::nextState() const {
    return ctrl_ && fading_ ? ctrl_->states[next_.state].name : std::string();
}

// ---------------------------------------------------------------- stepping

void Animator::advance(Playing& p, float d) const {
    const StateDef& s = ctrl_->states[p.state];
    // Time counts in clip lengths and is not wrapped: 0.1 seconds at speed 1 in a state half a
    // second long adds 0.2, and 2.3 means 30 percent into the third loop. `prev` and `time` bound
    // the span that events and exit times are tested against.
    p.prev = p.time;
    p.time += d * s.speed / s.length();
}

void Animator::step(float dt) {
    if (!ctrl_ || cur_.state < 0) return;
    const float d = dt * speed;
    // Also turns away negative steps and NaN, so time never runs backwards and a paused animator
    // repeats no events.
    if (!(d > 0)) return;
    // An event may swap the controller; keep this one alive to the end of the step.
    std::shared_ptr<const AnimatorController> keep = ctrl_;
    advance(cur_, d);
    if (fading_) {
        advance(next_, d);
        // The fade runs on the animator's scaled time, without the speed of either state.
        fadeTime_ += d;
    }
    const unsigned generation = generation_;
    // During a fade only the incoming state fires events; the outgoing one still moves the limbs
    // but stays silent.
    fireEvents(fading_ ? next_ : cur_);
    // After an event has disabled the object or swapped the controller, the indices held here may
    // no longer fit, so the step ends without writing a pose.
    if (!isActiveAndEnabled() || ctrl_ != keep) return;
    // If an event called `play`, its choice stands for this step: no transition is considered and
    // only the pose is written.
    if (generation == generation_) {
        if (fading_ && fadeTime_ >= fadeDuration_) {
            // The incoming state keeps the time it gathered during the fade, so its motion goes on
            // without a jump.
            cur_ = next_;
            fading_ = false;
        }
        // A running fade is not interrupted by another transition; a trigger set meanwhile waits
        // until it ends. Once the fade is over, a new transition may begin in this same step.
        if (!fading_) {
            const TransitionDef* fire = nullptr;
            for (int i : ctrl_->anyTransitions) {
                const TransitionDef& t = ctrl_->transitions[i];
                // Transitions from any state come before the state's own, and the first that holds
                // wins. One leading to the current state is passed over, since a lasting condition
                // would otherwise restart it again and again.
                if (t.to != cur_.state && holds(t)) {
                    fire = &t;
                    break;
                }
            }
            if (!fire)
                for (int i : ctrl_->stateTransitions[cur_.state])
                    if (holds(ctrl_->transitions[i])) {
                        fire = &ctrl_->transitions[i];
                        break;
                    }
            if (fire) begin(*fire);
        }
    }
    applyPose();
}

// Takes a copy of the playback position, because an event may replace `cur_` or `next_` while the
// loop runs.
void Animator::fireEvents(Playing p) {
    const StateDef& s = ctrl_->states[p.state];
    if (s.events.empty()) return;
    const unsigned generation = generation_;
    long first = 0, last = 0;
    if (s.loop) {
        first = static_cast<long>(std::floor(p.prev));
        last = std::min(static_cast<long>(std::floor(p.time)), first + kMaxLoopsPerStep);
    }
    for (long k = first; k <= last; ++k)
        for (const AnimEvent& e : s.events) {
            const float at = static_cast<float>(k) + e.t;
            // The span includes its start and excludes its end, so an event exactly on the
            // boundary of two steps fires once, in the later one. Going from 0.9 to 1.2 in a
            // looping state, an event at 0.95 fires in loop 0 and one at 0.1 fires in loop 1, at
            // 1.1.
            if (at < p.prev || at >= p.time) continue;
            callEvent(e);
            // The remaining events belong to playback that the call has just replaced or switched
            // off, so they are dropped.
            if (generation != generation_ || !isActiveAndEnabled()) return;
        }
}

void Animator::callEvent(const AnimEvent& e) {
    // This name addresses the object itself, not a component. Deactivating it can disable this
    // animator too, which `fireEvents` and `step` check for after the call.
    if (e.typeName == "Object") {
        object().setActive(e.arg.get<bool>());
        return;
    }
    const TypeInfo* type = e.type ? e.type : Registry::find(e.typeName);
    Component* target = type ? object().getComponent(*type) : nullptr;
    if (!target) {
        Log::warnOnce(
            path() + " Animator event " + e.call,
            path() + ": animation event " + e.call + ": the object has no " + e.typeName + "; skipped");
        return;
    }
    Engine::callOperation(*target, e.op, e.hasArg ? &e.arg : nullptr);
}

bool Animator::holds(const TransitionDef& t) const {
    if (t.hasExitTime) {
        const bool loop = ctrl_->states[cur_.state].loop;
        const float e = t.exitTime;
        // A looping state leaves as its time passes the exit point of some loop; a state that plays once
        // leaves any time after it.
        bool reached = loop && e < 1 ? std::floor(cur_.time - e) > std::floor(cur_.prev - e) : cur_.time >= e;
        if (!reached) return false;
    }
    // The conditions are joined by "and"; with none, the exit time alone decides, and without that
    // the transition holds at once.
    for (const Condition& c : t.conditions) {
        const Value& v = values_[c.param];
        const bool isInt = ctrl_->parameters[c.param].type == ParamType::Int;
        // Widening an Int lets Greater and Less serve both number types; Equals and NotEqual read
        // the integer value directly.
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.kind) {
            case Condition::Greater:
                ok = x > c.value;
                break;
            case Condition::Less:
                ok = x < c.value;
                break;
            case Condition::Equals:
                ok = v.i == static_cast<int>(c.value);
                break;
            case Condition::NotEqual:
                ok = v.i != static_cast<int>(c.value);
                break;
            case Condition::IsTrue:
            case Condition::TriggerSet:
                ok = v.b;
                break;
            case Condition::IsFalse:
                ok = !v.b;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::begin(const TransitionDef& t) {
    // Triggers are used up here and not in `holds`, so testing a transition that is not taken
    // leaves them set.
    for (const Condition& c : t.conditions)
        if (c.kind == Condition::TriggerSet) values_[c.param].b = false;
    ++generation_;
    // An instant change skips the fade altogether, which also keeps a zero duration from becoming
    // the divisor in `applyPose`.
    if (t.duration <= 0) {
        cur_ = {t.to, 0, 0};
        fading_ = false;
        return;
    }
    next_ = {t.to, 0, 0};
    fading_ = true;
    fadeTime_ = 0;
    fadeDuration_ = t.duration;
}

// Sums weighted offsets for each limb and writes them on top of its rest pose. At 0.05 seconds
// into a 0.2 second fade, w is 0.25, so the outgoing state counts 0.75 and the incoming one 0.25.
// A limb that just one of the two states moves drifts to or from rest.
void Animator::applyPose() {
    if (bound_.empty() || cur_.state < 0) return;
    // Offsets are added up afresh on each call; leftovers from the last frame would pile up.
    std::fill(pose_.begin(), pose_.end(), PoseOffset{});
    const float w = fading_ ? clamp01(fadeTime_ / fadeDuration_) : 0.0f;
    auto add = [&](const Playing& p, float weight) {
        if (weight <= 0) return;
        const StateDef& s = ctrl_->states[p.state];
        const float u = clipPhase(p.time, s.loop);
        // A state without a clip has no links, so `s.clip` is not dereferenced for it and the
        // state contributes the rest pose.
        for (const Link& l : links_[p.state]) s.clip->channels[l.channel].addTo(pose_[l.bound], u, weight);
    };
    add(cur_, 1 - w);
    if (fading_) add(next_, w);
    // Only limbs whose pose moved are written: every write marks the limb's subtree for a new world
    // placement and tells the physics mirror.
    for (size_t i = 0; i < bound_.size(); ++i)
        if (Transform* t = bound_[i].transform.get()) {
            // The offset is multiplied on the right, so it turns the limb about its own axes as
            // they stand in the rest pose.
            const Quat q = bound_[i].restRotation * Quat::euler(pose_[i].euler);
            const Vec3 p = bound_[i].restPosition + pose_[i].position;
            if (p == t->localPosition() && q.normalized() == t->localRotation()) continue;
            t->setLocalPose(p, q);
        }
}

// ---------------------------------------------------------------- registry

void Animator::describe(Describe<Animator>& d) {
    // SetBoolTrue and SetBoolFalse are separate operations so that a caller passes only the
    // parameter's name.
    d.property("controller", &Animator::controllerFileField, &Animator::setControllerFileField);
    COLOSSAL_FIELDS(d, speed, applyRootMotion);
    d.readOnly("state", &Animator::stateField)
        .readOnly("normalizedTime", &Animator::normalizedTimeField)
        .readOnly("parameters", &Animator::parametersField)
        .readOnly("isInTransition", &Animator::isInTransition)
        .op("Play", [](Animator& a, std::string state) { a.play(state); })
        .op("SetTrigger", [](Animator& a, std::string name) { a.setTrigger(name); })
        .op("ResetTrigger", [](Animator& a, std::string name) { a.resetTrigger(name); })
        .op("SetBoolTrue", [](Animator& a, std::string name) { a.setBool(name, true); })
        .op("SetBoolFalse", [](Animator& a, std::string name) { a.setBool(name, false); })
        .op("SetParameters", &Animator::SetParametersOp);
}

}  // namespace colossal
