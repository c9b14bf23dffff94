#pragma once
// The animation controller of one object: parameter values, the current state of the base layer and
// its normalised time, cross-fades, animation events, and the pose it puts on the object's children.
//
// How a step runs (AnimationSystem calls it once a frame with game time x speed):
// - the current state (and, in a cross-fade, the next one and the fade) advance; normalised time is time
//   in state / clip length and keeps growing past 1 (integer part: loops done);
// - the events of the state that is or is becoming current fire for every t passed, once per loop;
// - a finished fade makes the next state current; then, when no fade runs, the first transition whose
//   conditions and exit time hold starts: transitions from "Any" first, then those of the current
//   state, each in file order. A fade is not interrupted. An "Any" transition never re-enters the state
//   it leads to. Triggers are consumed by the transition that fires on them;
// - the children take their rest pose plus the clip offsets, mixed linearly over the fade.
// While a fade runs, the state reported is still the one being left (isInTransition() is true).
// Shown again after being hidden, an animator starts over: entry state, default parameters.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace colossal {

// The `controller` field: a data file path, checked to exist when a scene sets it.
struct ControllerFile {
    std::string path;
    bool operator==(const ControllerFile&) const = default;
};

template <>
struct Codec<ControllerFile> {
    static Json toJson(const ControllerFile& f) { return f.path.empty() ? Json(nullptr) : Json(f.path); }
    static void fromJson(const Json& j, ControllerFile& f, ValueContext* ctx) {
        if (j.is_null()) {
            f = {};
            return;
        }
        if (!j.is_string()) throw DataError("expected the path of an animator data file");
        f.path = j.get<std::string>();
        if (ctx && !f.path.empty()) ctx->checkTemplate(f.path);
    }
};

template <class T>
class ComponentSystem;

class Animator : public Component {
public:
    float speed = 1;               // playback speed multiplier; 0 holds the animation
    bool applyRootMotion = false;  // kept for the game; clips move children only, never the object

    // ---- controller
    const std::string& controller() const { return controllerFile_.path; }
    // Loads the file through the engine's data directory (once it is awake); warns and stays idle when
    // the file is broken.
    void setController(const std::string& path);
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controllerData() const { return ctrl_.get(); }

    // ---- parameters (an unknown name or a wrong type warns once and does nothing)
    void setFloat(const std::string& name, float value);
    // Moves the float toward value by the damping law of Damp.h over deltaTime seconds.
    void setFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float getFloat(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    // ---- states
    // Jumps to the state at normalised time 0, ending any fade.
    void play(const std::string& state);
    std::string currentState() const;
    std::string nextState() const;  // the state being faded to; empty when no fade runs
    float normalizedTime() const { return cur_.time; }
    bool isInTransition() const { return fading_; }

    // ---- driven by AnimationSystem with the frame's game time (the speeds multiply it)
    void step(float deltaTime);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Animator>& d);

private:
    friend class AnimationSystem;
    friend class ComponentSystem<Animator>;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // of the damped set
    };
    struct Playing {
        int state = -1;
        float time = 0, prev = 0;  // normalised, now and before this step
    };
    struct Bound {
        Ref<Transform> transform;
        std::string name;
        Vec3 restPosition;
        Quat restRotation;
    };
    struct Link {
        int channel, bound;
    };

    ControllerFile controllerFileField() const { return controllerFile_; }
    void setControllerFileField(ControllerFile f) { setController(f.path); }
    std::string stateField() const { return currentState(); }
    float normalizedTimeField() const { return cur_.time; }
    Json parametersField() const;
    void SetParametersOp(Json values);

    Value* value(const std::string& name, ParamType type, const char* use);
    const Value* value(const std::string& name, ParamType type, const char* use) const;
    void load();
    void install();
    void bind();
    void restoreRest();
    void enter(int state);
    void advance(Playing& p, float d) const;
    void fireEvents(Playing p);
    void callEvent(const AnimEvent& e);
    bool holds(const TransitionDef& t) const;
    void begin(const TransitionDef& t);
    void applyPose();

    ControllerFile controllerFile_;
    std::shared_ptr<const AnimatorController> ctrl_;
    std::vector<Value> values_;
    Playing cur_, next_;
    bool fading_ = false;
    float fadeTime_ = 0, fadeDuration_ = 0;
    unsigned generation_ = 0;  // changes on every state change, so a step notices one made by an event
    std::vector<Bound> bound_;
    std::vector<std::vector<Link>> links_;  // per state: its clip's channels that found their child
    std::vector<PoseOffset> pose_;
    int systemSlot_ = -1;
    bool resetOnEnable_ = false;
};

}  // namespace colossal
