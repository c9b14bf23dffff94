/*
 * Drives one open scene frame by frame and puts structural changes off until the frame's end.
 * frame() moves the clock on, then walks the per-phase component lists, the sequences, the delayed
 * calls and the systems; endOfFrame() then carries out queued destroys and lets a loaded scene
 * replace the current one. Components enter the lists when a scene opens or a prefab is
 * instantiated, and leave them through endComponent or closeScene. Loads pass through the single
 * slot load_, whose stage climbs to 2 before applyPendingSwitch hands the built scene to
 * openScene.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/RequiredRefs.h"
#include "platform/core/SceneLibrary.h"

namespace colossal {
namespace {
// Set by the constructor and again by each frame(), so with several engines current() gives the
// one that ran last. WaitAwaiter reads its clock through it.
Engine* g_current = nullptr;
// Slack for comparing accumulated times: a wait due at 2.0 counts as over when the clock stands at
// 1.9999999995.
constexpr double kEpsilon = 1e-9;
}  // namespace

// The one load under way. An immediate request reaches stage 2 inside requestLoad, while a held
// one climbs one stage per frame in advanceLoad.
struct Engine::PendingLoad {
    std::string file;
    std::shared_ptr<SceneLoad> handle;
    bool held = false;
    int stage = 0;  // 0 nothing done, 1 parsed, 2 built (ready)
    std::unique_ptr<Scene> built;
};

Engine::Engine(std::string dataDir)
    : dataDir_(std::move(dataDir)), library_(std::make_unique<SceneLibrary>(dataDir_)) {
    g_current = this;
}

// The scene goes first because closeScene still calls sceneClosing on the systems. g_current is
// cleared last, so destructors run by the lines before it can still reach the engine, and only if
// no other engine has taken its place.
Engine::~Engine() {
    closeScene();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

// ---------------------------------------------------------------- frame

// One frame, phase by phase. Input comes before the fixed steps, so that the fixed updates of a
// frame act on that frame's input.
void Engine::frame(double realDelta) {
    g_current = this;
    advanceTime(realDelta);
    runStarts();
    for (auto& s : systems_) s->input();
    fixedSteps();
    runPhase(kUpdate, &Component::update);
    // Sequences and delayed calls run before the systems' update and lateUpdate, so what they
    // change is seen there in the same frame.
    runSequences();
    runDelayedCalls();
    for (auto& s : systems_) s->update(time_.deltaTime);
    runPhase(kLate, &Component::lateUpdate);
    for (auto& s : systems_) s->render();
    endOfFrame();
}

void Engine::advanceTime(double realDelta) {
    // A stall longer than 0.333 s counts as 0.333 s and a negative delta as 0. With timeScale 2, a
    // real delta of 0.5 gives 0.333 unscaled and 0.666 of game time. realtime sums the clamped
    // value too, so it falls behind a wall clock after a stall.
    realDelta = std::clamp(realDelta, 0.0, 0.333);
    time_.unscaledDeltaTime = static_cast<float>(realDelta);
    time_.deltaTime = static_cast<float>(realDelta * time_.timeScale);
    time_.time += time_.deltaTime;
    time_.realtime += realDelta;
    time_.frameCount += 1;
}

// The tests are made as each entry is reached, so a component switched off earlier in the pass is
// skipped in that same pass. started_ is set in runStarts, so one spawned later in the frame gets
// no phase call until the next frame.
void Engine::runPhase(Phase phase, void (Component::*fn)()) {
    // Indexed: components added during the pass join it, removed ones leave a hole.
    for (size_t i = 0; i < lists_[phase].size(); ++i) {
        Component* c = lists_[phase][i];
        if (c && c->started_ && c->activeState_) (c->*fn)();
    }
}

void Engine::runStarts() {
    // Starts queued while starting (a component that spawns another) wait for the next frame.
    // Both lists keep their storage from frame to frame.
    if (pendingStarts_.empty()) return;
    // After the swap queueStart writes to the other list, so a start() that spawns cannot
    // invalidate the loop below.
    starting_.swap(pendingStarts_);
    for (auto& r : starting_) {
        Component* c = r.get();
        // A component that is inactive when its turn comes is dropped, not kept, and needs another
        // queueStart. One queued twice starts once, thanks to started_.
        if (!c || c->started_ || !c->activeState_ || c->destroyed_) continue;
        c->started_ = true;
        c->start();
    }
    starting_.clear();
}

// Pays out game time in slices of fixedDeltaTime and carries the remainder over. With a step of
// 0.02 and a frame of 0.05, two steps run and 0.01 stays in the accumulator. At timeScale 0 it
// returns before adding anything, so the remainder survives a pause.
void Engine::fixedSteps() {
    if (time_.timeScale <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    for (int steps = 0; fixedAccumulator_ + kEpsilon >= time_.fixedDeltaTime; ++steps) {
        // Reached only when an eleventh step would be due. With steps of 0.02, a frame worth 0.333
        // runs ten and drops the other 0.133.
        if (steps == kMaxFixedSteps) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Code inside a step reads the step length as deltaTime; frameDelta puts the frame's own
        // value back before update needs it. time_.time does not move during the steps.
        time_.deltaTime = time_.fixedDeltaTime;
        runPhase(kFixed, &Component::fixedUpdate);
        for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // kEpsilon can let a step run a hair early, which leaves the accumulator just below zero.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// ---------------------------------------------------------------- lifecycle bookkeeping

void Engine::componentAttached(Component& c) {
    const TypeInfo& t = c.type();
    lists_[kAll].add(c);
    if (t.hasFixedUpdate) lists_[kFixed].add(c);
    if (t.hasUpdate) lists_[kUpdate].add(c);
    if (t.hasLateUpdate) lists_[kLate].add(c);
}

void Engine::unregister(Component& c) {
    for (auto& l : lists_) l.remove(c);
}

// Called only from endOfFrame, when no runPhase loop holds an index that compaction would shift.
void Engine::compactLists() {
    for (auto& l : lists_) l.compactWhenSparse();  // the phases skip the holes
}

void Engine::queueStart(Component& c) { pendingStarts_.emplace_back(&c); }

// ---------------------------------------------------------------- scenes

void Engine::openScene(std::unique_ptr<Scene> scene) {
    // The old scene ends completely before the new one is touched. The new scene must not be null.
    closeScene();
    scene_ = std::move(scene);
    scene_->open_ = true;
    // Register depth first so that every phase runs in scene-file order.
    std::function<void(Object&)> reg = [&](Object& o) {
        for (auto& c : o.components()) componentAttached(*c);
        for (auto& ch : o.children()) reg(*ch);
    };
    // The whole tree is registered before activation. Objects spawned by that activation are
    // registered by instantiate, so a walk made afterwards would add them twice.
    reg(scene_->root());
    scene_->root().propagateActive(true);
    for (auto& s : systems_) s->sceneOpened(*scene_);
    Log::event({{"event", "scene.switch"}, {"name", scene_->name}, {"index", scene_->buildIndex}});
}

// Systems are told first, while the tree is whole. Then every component is disabled before the
// first one is destroyed, so an onDisable still finds the others not yet ended.
void Engine::closeScene() {
    if (!scene_) return;
    for (auto& s : systems_) s->sceneClosing(*scene_);
    Object* root = &scene_->root();
    // Every component of the old scene ends: disabled, then destroyed.
    std::vector<Component*> all;
    std::function<void(Object&)> collect = [&](Object& o) {
        for (auto& c : o.components()) all.push_back(c.get());
        for (auto& ch : o.children()) collect(*ch);
    };
    collect(*root);
    for (Component* c : all)
        if (c->activeState_) {
            c->activeState_ = false;
            c->onDisable();
        }
    for (Component* c : all) endComponent(*c);
    for (auto& l : lists_) l.clear(/*forget=*/true);
    // Drops the work queued for the old scene, including what its onDisable and onDestroy handlers
    // have just queued.
    pendingStarts_.clear();
    // A coroutine handle does not free its frame when it is discarded, so each one left is
    // destroyed before the list is cleared.
    for (auto& s : sequences_)
        if (s.handle) s.handle.destroy();
    sequences_.clear();
    calls_.clear();
    destroys_.clear();
    scene_->open_ = false;
    scene_.reset();
}

// Reports an unknown name and gives back the negative index. Callers test it before using the
// index overload, so inBuildList does not report the same failure again.
int Engine::buildIndexOf(const std::string& name) {
    const int index = library_->indexOf(name);
    if (index < 0) {
        // A scene file of the list that cannot be read has no name: the player is told about the file.
        const std::string& unread = library_->buildListError();
        reportLoadFailure(name, unread.empty() ? "not in the build list" : unread,
                          "scene \"" + name + "\" is not in the build list; nothing loaded");
    }
    return index;
}

bool Engine::inBuildList(int index) {
    if (index >= 0 && index < library_->count()) return true;
    const std::string what = "scene index " + std::to_string(index);
    reportLoadFailure(what, "not in the build list", what + " is not in the build list; nothing loaded");
    return false;
}

bool Engine::loadScene(const std::string& name) {
    const int index = buildIndexOf(name);
    return index >= 0 && loadScene(index);
}

bool Engine::loadScene(int index) {
    if (!inBuildList(index)) return false;
    return requestLoad(library_->fileAt(index), library_->nameAt(index), index, false, nullptr);
}

// admit gives the file to load or throws DataError, reported here. The name passed on is empty,
// which makes requestLoad's event and failure report show the file instead.
bool Engine::loadSceneFile(const std::string& path) {
    std::string file;
    try {
        file = library_->admit(path);
    } catch (const DataError& e) {
        reportLoadFailure(path, e.what(), std::string("scene load failed: ") + e.what());
        return false;
    }
    return requestLoad(file, "", library_->indexOfFile(file), false, nullptr);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    const int index = buildIndexOf(name);
    return index >= 0 ? loadSceneAsync(index) : nullptr;
}

// The handle is shared with the pending load: the caller reads progress from it and sets
// allowSceneActivation on it. A broken file shows up later as failed and error on the handle, not
// as a null result.
std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int index) {
    if (!inBuildList(index)) return nullptr;
    std::shared_ptr<SceneLoad> h;
    requestLoad(library_->fileAt(index), library_->nameAt(index), index, true, &h);
    return h;
}

void Engine::reportLoadFailure(const std::string& scene, const std::string& reason,
                               const std::string& warning) {
    Log::warn(warning);
    if (loadFailed) loadFailed(scene, reason);
}

bool Engine::requestLoad(const std::string& file, const std::string& name, int index, bool held,
                         std::shared_ptr<SceneLoad>* out) {
    // A newer request replaces one that has not switched yet.
    if (load_ && load_->handle) load_->handle->failed = true;
    // Frees the older load with any scene it had built. Its handle lives on while a caller shares
    // it, which is why failed is set on it first.
    load_ = std::make_unique<PendingLoad>();
    load_->file = file;
    load_->held = held;
    load_->handle = std::make_shared<SceneLoad>();
    load_->handle->name = name;
    load_->handle->buildIndex = index;
    Log::event({{"event", "scene.load"}, {"name", name.empty() ? file : name}, {"index", index}});
    if (!held) {
        // At once: build now so a broken file fails before anything changes.
        try {
            load_->built = library_->buildScene(file, index);
            reportUnset(load_->built->root(), file, "scene " + load_->built->name + " (" + file + ")");
            load_->stage = 2;
            load_->handle->progress = 0.9f;
        } catch (const DataError& e) {
            // Emptied before the report, so a load requested from the loadFailed callback finds
            // the slot free and is kept.
            load_.reset();
            reportLoadFailure(name.empty() ? file : name, e.what(),
                              std::string("scene load failed: ") + e.what());
            return false;
        }
    }
    if (out) *out = load_->handle;
    return true;
}

// Does one stage per call, so parsing and building a held load fall in different frames. A load
// requested during frame 10 is parsed at the end of that frame, then built and, if allowed,
// switched to at the end of frame 11.
void Engine::advanceLoad() {
    if (!load_ || load_->stage >= 2) return;
    try {
        if (load_->stage == 0) {
            library_->prepare(load_->file);
            load_->stage = 1;
            load_->handle->progress = 0.45f;
        } else {
            load_->built = library_->buildScene(load_->file, load_->handle->buildIndex);
            reportUnset(load_->built->root(), load_->file,
                        "scene " + load_->built->name + " (" + load_->file + ")");
            load_->stage = 2;
            load_->handle->progress = 0.9f;
        }
    } catch (const DataError& e) {
        // Moved out so that load_ is empty when loadFailed runs; the local pointer keeps the file
        // and name alive for the report.
        auto load = std::move(load_);
        load->handle->failed = true;
        load->handle->error = e.what();
        reportLoadFailure(load->handle->name.empty() ? load->file : load->handle->name, e.what(),
                          std::string("scene load failed: ") + e.what());
    }
}

// The key joins the resolved file and the line, so loading a file again does not repeat its
// warnings, while the same line from another file still appears.
void Engine::reportUnset(const Object& root, const std::string& file, const std::string& label) {
    for (const std::string& line : unsetReferences(root, label))
        Log::warnOnce(library_->resolve(file) + line, line);
}

// allowSceneActivation is read afresh on each call, so a finished held load can wait here for as
// many frames as its holder likes.
bool Engine::hasPendingSwitch() const {
    return load_ && load_->stage == 2 && (!load_->held || load_->handle->allowSceneActivation);
}

void Engine::applyPendingSwitch() {
    if (!hasPendingSwitch()) return;
    // Taken out of load_ before openScene. A load requested while the new scene wakes would
    // otherwise find this one in the slot and mark its handle failed.
    auto load = std::move(load_);
    load->handle->progress = 1.0f;
    load->handle->isDone = true;
    // Done before openScene, which logs the scene's name.
    if (load->built->name.empty()) load->built->name = load->handle->name;
    openScene(std::move(load->built));
}

// ---------------------------------------------------------------- objects

Object* Engine::instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
    // Gives null without a scene, for an empty template or for a prefab that cannot be built; the
    // last two warn. The copy joins the tree only at adoptChild, so a failed build leaves the
    // scene as it was.
    if (!scene_) return nullptr;
    if (t.empty()) {
        Log::warn("instantiate: empty template");
        return nullptr;
    }
    std::unique_ptr<Object> copy;
    try {
        copy = library_->buildPrefab(t.path);
        // insert tells whether the path is new, so a prefab spawned a hundred times has its
        // references checked on the first copy only.
        if (checkedPrefabs_.insert(t.path).second) reportUnset(*copy, t.path, "prefab " + t.path);
    } catch (const DataError& e) {
        Log::warn(std::string("instantiate failed: ") + e.what());
        return nullptr;
    }
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalRotation(rotation);
    Object* host = parent ? parent : &scene_->root();
    Object* o = host->adoptChild(std::move(copy));
    // Under a given parent, position and rotation are applied again through the non-local setters,
    // which need the parent to be in place. Directly under the scene root the local values stand.
    if (parent) {
        o->transform().setPosition(position);
        o->transform().setRotation(rotation);
    }
    std::function<void(Object&)> reg = [&](Object& x) {
        for (auto& c : x.components()) componentAttached(*c);
        for (auto& ch : x.children()) reg(*ch);
    };
    // Registered before activation, for the same reason as in openScene. Under an inactive host
    // the copy is listed but not activated here.
    reg(*o);
    if (host->activeInHierarchy()) o->propagateActive(true);
    return o;
}

// Only queues; endOfFrame does the work. With delay 0.5 at time 10, that is the first frame end
// with time at 10.5 or more. due is game time, so a pause holds it off. Null and the scene root
// are ignored, and a negative delay counts as 0.
void Engine::destroy(Object* o, float delay) {
    if (!o || o->isSceneRoot()) return;
    destroys_.push_back({Ref<Object>(o), {}, time_.time + std::max(0.0f, delay)});
}

void Engine::destroy(Component* c) {
    if (!c) return;
    destroys_.push_back({{}, Ref<Component>(c), time_.time});
}

// Setting destroyed_ first makes a repeated call return at once and makes startSequence refuse a
// sequence begun from onDestroy. stopSequences finds its entries through their owner Ref, so it
// has to run before lifetime().end(). The memory is left to the caller to free.
void Engine::endComponent(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    stopSequences(c);
    if (c.awoken_) c.onDestroy();
    unregister(c);
    c.lifetime().end();
}

void Engine::destroyNow(Component* c) {
    Object& o = c->object();
    if (c->activeState_) {
        c->activeState_ = false;
        c->onDisable();
    }
    endComponent(*c);
    auto& comps = o.components_;
    // Looked up only now, because onDisable and onDestroy may have changed the vector. The erase
    // frees the component, so c must not be used after it.
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& u) { return u.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

// Ends a subtree in the same two passes as closeScene, then frees it by erasing it from its
// parent. Without a parent there is no owner to erase it from, and only the components end.
void Engine::destroyNow(Object* o) {
    std::vector<Component*> all;
    std::function<void(Object&)> collect = [&](Object& x) {
        for (auto& c : x.components()) all.push_back(c.get());
        for (auto& ch : x.children()) collect(*ch);
    };
    collect(*o);
    for (Component* c : all)
        if (c->activeState_ && !c->destroyed_) {
            c->activeState_ = false;
            c->onDisable();
        }
    for (Component* c : all) endComponent(*c);
    Object* parent = o->parent_;
    if (!parent) return;
    auto& sib = parent->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [o](auto& u) { return u.get() == o; });
    if (it != sib.end()) sib.erase(it);  // frees the subtree
}

// Depth first, so results come in tree order. The pointers are plain ones and do not outlive a
// destroy.
std::vector<Object*> Engine::findWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    if (!scene_) return out;
    std::function<void(Object&)> walk = [&](Object& o) {
        if (o.tag == tag && !o.isSceneRoot() && o.activeInHierarchy()) out.push_back(&o);
        for (auto& ch : o.children()) walk(*ch);
    };
    walk(scene_->root());
    return out;
}

Object* Engine::find(const std::string& path) const { return scene_ ? scene_->find(path) : nullptr; }

// ---------------------------------------------------------------- delayed calls

void Engine::invoke(Component& c, const std::string& op, float seconds) {
    // frame and requestedAt let runDelayedCalls hold the call back: a delay of 0 asked for in
    // frame 7 runs in frame 8 at the earliest. callOrder_ settles equal due times.
    calls_.push_back({Ref<Component>(&c), op, time_.time + std::max(0.0f, seconds), time_.time,
                      time_.frameCount, callOrder_++});
}

// An empty op matches every waiting call of the component.
void Engine::cancelInvoke(Component& c, const std::string& op) {
    std::erase_if(calls_,
                  [&](const DelayedCall& d) { return d.target.get() == &c && (op.empty() || d.op == op); });
}

bool Engine::isInvoking(const Component& c, const std::string& op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& d) {
        return d.target.get() == &c && (op.empty() || d.op == op);
    });
}

void Engine::runDelayedCalls() {
    // Due calls leave calls_ before the first one runs, because an operation may itself invoke or
    // cancel and so change that list.
    std::vector<DelayedCall> due;
    std::erase_if(calls_, [&](DelayedCall& d) {
        if (!d.target) return true;  // its component is gone
        // Never in the frame that asked, and only once game time has moved on.
        bool ready =
            d.frame < time_.frameCount && time_.time + kEpsilon >= d.due && time_.time > d.requestedAt;
        if (ready) due.push_back(std::move(d));
        return ready;
    });
    // Calls due at 1.5 and 1.2 that fall into one long frame run as 1.2, then 1.5.
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // The target is looked up again at each turn, since an earlier operation may have ended it.
    for (auto& d : due)
        if (Component* c = d.target.get()) callOperation(*c, d.op, nullptr);
}

// An unknown name or a DataError becomes a warning and false; other exceptions pass through to the
// caller. Delayed calls hand over a null arg.
bool Engine::callOperation(Component& c, const std::string& op, const Json* arg) {
    const OpInfo* info = c.type().findOp(op);
    if (!info) {
        Log::warn(c.path() + ": " + c.type().name + " has no operation " + op);
        return false;
    }
    try {
        info->call(c, arg);
    } catch (const DataError& e) {
        Log::warn(c.path() + ": " + c.type().name + "." + op + ": " + e.what());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- sequences

void WaitAwaiter::await_suspend(Sequence::Handle h) const {
    // Only records the condition that runSequences tests later. The frame is stored for timed
    // waits as well, so a wait of zero still lasts into a later frame.
    auto& p = h.promise();
    const Time& t = Engine::current()->time();
    p.kind = kind;
    p.frame = t.frameCount;
    // RealTime waits count unscaled seconds and so run on through a pause; the other sum uses game
    // time.
    p.until = kind == WaitKind::RealTime ? t.realtime + amount : t.time + amount;
}

// Takes the coroutine frame over from seq; from here on, whoever removes the entry from sequences_
// destroys it. For a destroyed or inactive owner it is freed without being resumed.
void Engine::startSequence(Component& c, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return;
    if (c.destroyed_ || !c.object().activeInHierarchy()) {
        h.destroy();
        return;
    }
    sequences_.push_back({Ref<Component>(&c), h});
    // Runs at once up to its first wait, as a direct call would.
    h.resume();
    // Finished without a lasting wait. The entry is found by handle because the body may have
    // started further sequences, so it need not be the last one.
    if (h.done()) {
        std::erase_if(sequences_, [h](const RunningSequence& r) { return r.handle == h; });
        h.destroy();
    }
}

void Engine::stopSequences(Component& c) {
    std::vector<Sequence::Handle> stop;
    std::erase_if(sequences_, [&](const RunningSequence& r) {
        if (r.owner.get() != &c) return false;
        stop.push_back(r.handle);
        return true;
    });
    // Destroying a coroutine runs the destructors of its locals, so this waits until the list is
    // fully edited.
    for (auto h : stop)
        if (h) h.destroy();
}

void Engine::runSequences() {
    // Sequences started during this phase began at once and wait from now on.
    size_t n = sequences_.size();
    // Handles are gathered first and resumed afterwards, because a resumed sequence can start or
    // stop others and so move the elements of sequences_.
    std::vector<Sequence::Handle> ready;
    for (size_t i = 0; i < n; ++i) {
        auto& s = sequences_[i];
        auto& p = s.handle.promise();
        bool go = false;
        switch (p.kind) {
            case WaitKind::None:
                go = true;
                break;
            case WaitKind::Frame:
                go = p.frame < time_.frameCount;
                break;
            case WaitKind::GameTime:
                // The frame test keeps a zero wait begun earlier in this frame from ending at
                // once. A wait of 0.5 begun at time 10 ends in the first later frame that reaches
                // 10.5.
                go = time_.time + kEpsilon >= p.until && p.frame < time_.frameCount;
                break;
            case WaitKind::RealTime:
                go = time_.realtime + kEpsilon >= p.until && p.frame < time_.frameCount;
                break;
        }
        if (go) ready.push_back(s.handle);
    }
    for (auto h : ready) {
        // It may have been stopped by an earlier sequence of this phase.
        auto it = std::find_if(sequences_.begin(), sequences_.end(), [h](auto& r) { return r.handle == h; });
        // A handle no longer listed has been destroyed, so it is only compared until it is found.
        if (it == sequences_.end() || !it->owner) continue;
        h.resume();
        if (h.done()) {
            // Searched for again: the resumed body may have changed the vector and left the first
            // iterator stale.
            auto again =
                std::find_if(sequences_.begin(), sequences_.end(), [h](auto& r) { return r.handle == h; });
            if (again != sequences_.end()) {
                sequences_.erase(again);
                h.destroy();
            }
        }
    }
}

// ---------------------------------------------------------------- end of frame

void Engine::endOfFrame() {
    // Due entries move to a local list, since onDisable and onDestroy can queue more destroys;
    // those wait for the next frame's end.
    std::vector<PendingDestroy> now;
    std::erase_if(destroys_, [&](PendingDestroy& d) {
        if (d.object.empty() && d.component.empty()) return true;
        if (d.due > time_.time + kEpsilon) return false;
        now.push_back(std::move(d));
        return true;
    });
    // Each Ref is resolved at its own turn, because an earlier entry may have freed this target
    // along with its parent.
    for (auto& d : now) {
        if (Component* c = d.component.get()) destroyNow(c);
        if (Object* o = d.object.get()) destroyNow(o);
    }
    compactLists();
    for (auto& s : systems_) s->endFrame();
    advanceLoad();
    // The switch comes last, once the phases and the systems' endFrame are through with the old
    // scene.
    applyPendingSwitch();
}

// ---------------------------------------------------------------- contacts

void Engine::deliverContact(Object& a, Object& b) {
    // A handler may end either object, so both are held by Ref and tested before each call. The
    // components are copied first because a handler may add or remove some.
    Ref<Object> ra(&a), rb(&b);
    auto send = [](Ref<Object>& to, Ref<Object>& other) {
        if (!to || !other) return;
        std::vector<Ref<Component>> comps;
        for (auto& c : to->components()) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c && c->isActiveAndEnabled() && other) c->onContactBegin(*other);
    };
    send(ra, rb);
    send(rb, ra);
}

void Engine::deliverTrigger(Object& volume, Object& other) {
    // One-way, unlike a contact: the entering object's own components get no call.
    Ref<Object> rv(&volume), ro(&other);
    std::vector<Ref<Component>> comps;
    for (auto& c : volume.components()) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c && c->isActiveAndEnabled() && ro) c->onTriggerEnter(*ro);
}

// ---------------------------------------------------------------- systems

void Engine::addSystem(std::unique_ptr<System> s) {
    System* raw = s.get();
    // Keyed by the object's concrete class, so system<S>() does not find it under a base. A second
    // system of the same class takes over the map entry, while both stay in systems_ and run.
    systemsByType_[std::type_index(typeid(*raw))] = raw;
    systems_.push_back(std::move(s));
    // A system added late is told of the scene already open; others hear of it from openScene.
    if (scene_) raw->sceneOpened(*scene_);
}

}  // namespace colossal
