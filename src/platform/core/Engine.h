#pragma once
// The engine: the open scene, the frame loop, time, delayed calls, timed sequences, spawning and
// destruction, scene loading, facilities and services.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace colossal {

class PrefStore;
class SystemServices;
class AudioBackend;
class SceneLibrary;

// A scene load that prepares the next scene while the current one runs.
struct SceneLoad {
    std::string name;
    int buildIndex = -1;
    float progress = 0;  // 0..0.9 while preparing; stays 0.9 while the switch is held
    bool allowSceneActivation = true;
    bool isDone = false;  // switched
    bool failed = false;
    std::string error;  // why it failed; empty when a newer load replaced it
};

class Engine {
public:
    // dataDir holds build.json, scenes and prefabs.
    explicit Engine(std::string dataDir = "");
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine* current();

    // ---- frame
    // time, pending starts, input, fixed steps (fixedUpdate, physics, contacts), update, timed
    // sequences, delayed calls, systems, late update, render, end of frame (destroys, scene switch).
    void frame(double realDelta);
    Time& time() { return time_; }
    // Scales past this only drop physics steps (see kMaxFixedSteps); NaN and negatives are a pause.
    static constexpr float kMaxTimeScale = 10;
    // Physics steps one frame may run; the rest of a longer frame's time is dropped, so one slow frame
    // cannot make the next slower still.
    static constexpr int kMaxFixedSteps = 10;
    void setTimeScale(float s) { time_.timeScale = s > 0 ? std::min(s, kMaxTimeScale) : 0; }

    // ---- scenes
    Scene* scene() { return scene_.get(); }
    // Opens a scene built in code at once (tests, tools).
    void openScene(std::unique_ptr<Scene> scene);
    // At once: switches at the end of this frame. False (and a warning) when the scene does not exist.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    bool loadSceneFile(const std::string& path);
    // Held: null (and a warning) when the scene does not exist.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    // Performs a pending switch now (the console's load answers after the switch).
    void applyPendingSwitch();
    bool hasPendingSwitch() const;
    SceneLibrary& library() { return *library_; }
    // Told, besides the warning in the log, when a scene cannot be loaded (a bad file, a name or index
    // not in the build list): the scene asked for and the reason. The app shows it to the player.
    std::function<void(const std::string& scene, const std::string& error)> loadFailed;
    const std::string& dataDir() const { return dataDir_; }

    // ---- objects
    Object* instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);
    void destroy(Object* o, float delay = 0);
    void destroy(Component* c);
    std::vector<Object*> findWithTag(const std::string& tag) const;
    Object* find(const std::string& path) const;

    // ---- delayed calls and sequences
    void invoke(Component& c, const std::string& op, float seconds);
    void cancelInvoke(Component& c, const std::string& op);
    bool isInvoking(const Component& c, const std::string& op) const;
    void startSequence(Component& c, Sequence seq);
    void stopSequences(Component& c);
    // Calls a registered operation by name on a component, as a binding would. Warns on failure.
    static bool callOperation(Component& c, const std::string& op, const Json* arg);

    // ---- contacts and triggers, as the physics step delivers them (and the console by hand)
    // Contact-begin to every active component of both objects; each is given the other's object.
    void deliverContact(Object& a, Object& b);
    // Trigger-enter to the volume's components, given the object that entered.
    void deliverTrigger(Object& volume, Object& other);

    // ---- facilities and services
    // Appended: within each phase the systems run in the order they were added.
    void addSystem(std::unique_ptr<System> s);
    template <class S>
    S* system() const {
        auto it = systemsByType_.find(std::type_index(typeid(S)));
        return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
    }
    PrefStore* prefs = nullptr;
    SystemServices* services = nullptr;
    AudioBackend* audio = nullptr;
    bool rendering = false;  // frames are shown (windowed or offscreen); headless runs collect them unseen

    // ---- used by Object and Component
    void componentAttached(Component& c);
    void queueStart(Component& c);

private:
    struct DelayedCall {
        Ref<Component> target;
        std::string op;
        double due;
        double requestedAt;
        long frame;
        unsigned long order;
    };
    struct RunningSequence {
        Ref<Component> owner;
        Sequence::Handle handle;
    };
    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };
    struct PendingLoad;

    enum Phase { kAll, kFixed, kUpdate, kLate };
    void advanceTime(double realDelta);
    void runStarts();
    void fixedSteps();
    void runPhase(Phase phase, void (Component::*fn)());
    void runSequences();
    void runDelayedCalls();
    void endOfFrame();
    void destroyNow(Object* o);
    void destroyNow(Component* c);
    void endComponent(Component& c);
    void unregister(Component& c);
    void compactLists();
    void closeScene();
    void resume(RunningSequence& s);
    bool requestLoad(const std::string& file, const std::string& name, int index, bool held,
                     std::shared_ptr<SceneLoad>* out);
    void advanceLoad();
    int buildIndexOf(const std::string& name);  // -1, reported, when not in the build list
    bool inBuildList(int index);                // reported when not
    void reportLoadFailure(const std::string& scene, const std::string& reason, const std::string& warning);
    // Logs, once a run, each required reference the built file leaves unset (`label` names the file).
    void reportUnset(const Object& root, const std::string& file, const std::string& label);

    std::string dataDir_;
    std::unique_ptr<SceneLibrary> library_;
    Time time_;
    double fixedAccumulator_ = 0;
    std::unique_ptr<Scene> scene_;
    template <int P>
    static int& slotOf(Component& c) {
        return c.slots_[P];
    }
    SlotList<Component> lists_[4] = {SlotList<Component>(slotOf<kAll>), SlotList<Component>(slotOf<kFixed>),
                                     SlotList<Component>(slotOf<kUpdate>),
                                     SlotList<Component>(slotOf<kLate>)};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> starting_;  // the starts being run (kept for its storage)
    std::vector<DelayedCall> calls_;
    unsigned long callOrder_ = 0;
    std::vector<RunningSequence> sequences_;
    std::vector<PendingDestroy> destroys_;
    std::unique_ptr<PendingLoad> load_;
    std::unordered_set<std::string> checkedPrefabs_;  // prefabs whose references were checked
    std::vector<std::unique_ptr<System>> systems_;
    std::unordered_map<std::type_index, System*> systemsByType_;
};

}  // namespace colossal
