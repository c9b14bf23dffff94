/*
 * Keeps the running tweens and the enabled rockers, and moves both forward once per update. A
 * started tween records where its object stands, and from then on each update adds to its elapsed
 * time and lets apply write the transform. The same apply serves jump, which hands it a tween that
 * is already finished.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/RotationTween.h"

namespace colossal {
namespace {

constexpr double kEpsilon = 1e-6;  // a tween of 0.5 s ends on the 30th frame of 1/60 s, not the 31st

}  // namespace

TweenSystem* TweenSystem::find() {
    Engine* engine = Engine::current();
    TweenSystem* s = engine ? engine->system<TweenSystem>() : nullptr;
    if (!s) Log::warnOnce("tween-system", "tweens need the tween facility, which is not installed");
    return s;
}

void TweenSystem::start(Object& o, Kind kind, std::uint8_t axes, Vec3 to, float seconds, Ease ease) {
    // Done before the duration is looked at, so that a jump also ends the running tween, which
    // would otherwise pull the object away again on the next update. Axes are not compared: a move
    // on Y replaces one on X.
    std::erase_if(tweens_, [&](const Running& t) { return t.kind == kind && t.object.get() == &o; });
    if (seconds <= 0) {
        jump(o, kind, axes, to);
        return;
    }
    const Transform& tr = o.transform();
    tweens_.push_back(
        {&o, kind, axes, tr.localPosition(), tr.localRotation(), to, Quat::euler(to), seconds, 0, ease});
}

void TweenSystem::jump(Object& o, Kind kind, std::uint8_t axes, Vec3 to) {
    // Duration 1 with elapsed 1 counts as done, so apply writes the target and the empty start
    // values have no effect.
    Running t{&o, kind, axes, {}, {}, to, Quat::euler(to), 1, 1, Ease::linear};
    apply(t);
}

void TweenSystem::cancel(Object& o) {
    std::erase_if(tweens_, [&](const Running& t) { return t.object.get() == &o; });
}

bool TweenSystem::apply(Running& t) {
    Transform& tr = t.object->transform();
    const bool done = t.elapsed + kEpsilon >= t.duration;
    // The division is sound because start sends durations of zero or less to jump.
    const float e = done ? 1.0f : evaluate(t.ease, static_cast<float>(t.elapsed / t.duration));
    if (t.kind == Kind::rotate) {
        // slerp runs past its ends too, so an overshooting ease overshoots the turn.
        tr.setLocalRotation(done ? t.toRotation : slerp(t.fromRotation, t.toRotation, e));
        return done;
    }
    // Starts from the present position, so coordinates outside the mask keep what other code gave
    // them.
    Vec3 p = tr.localPosition();
    // From 2 to 10 at e = 0.25 this gives 4; when done it returns the target itself, free of
    // rounding.
    auto step = [&](float from, float to) { return done ? to : from + (to - from) * e; };
    if (t.axes & kX) p.x = step(t.fromPosition.x, t.to.x);
    if (t.axes & kY) p.y = step(t.fromPosition.y, t.to.y);
    if (t.axes & kZ) p.z = step(t.fromPosition.z, t.to.z);
    tr.setLocalPosition(p);
    return done;
}

void TweenSystem::update(float dt) {
    std::erase_if(tweens_, [dt](Running& t) {
        if (!t.object) return true;
        if (!t.object->activeInHierarchy()) return false;  // paused while hidden
        t.elapsed += dt;
        return apply(t);
    });
    // Must come before the loop below, which uses each reference without testing it.
    std::erase_if(rockers_, [](const Ref<RotationTween>& r) { return !r; });
    for (auto& r : rockers_) r->advance(dt);
}

void TweenSystem::sceneClosing(Scene&) {
    tweens_.clear();
    rockers_.clear();
}

void TweenSystem::addRocker(RotationTween& r) {
    // Adding a rocker twice would advance it twice per frame and double its speed.
    if (std::none_of(rockers_.begin(), rockers_.end(), [&](auto& x) { return x.get() == &r; }))
        rockers_.emplace_back(&r);
}

void TweenSystem::removeRocker(RotationTween& r) {
    std::erase_if(rockers_, [&](auto& x) { return x.get() == &r; });
}

}  // namespace colossal
