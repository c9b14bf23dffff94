/*
 * Gives game code one entry point for tweens by turning each request into a kind, an axis mask and
 * a target, then handing it to the tween facility.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Object.h"
#include "platform/tween/TweenSystem.h"

namespace colossal {
namespace {

void start(Object& o, TweenSystem::Kind kind, std::uint8_t axes, Vec3 to, float seconds, Ease ease) {
    if (TweenSystem* s = TweenSystem::find())
        s->start(o, kind, axes, to, seconds, ease);
    else
        TweenSystem::jump(o, kind, axes, to);  // without the facility it still ends where it was sent
}

}  // namespace

void Tween::moveLocal(Object& o, Vec3 target, float seconds, Ease ease) {
    start(o, TweenSystem::Kind::move, TweenSystem::kAll, target, seconds, ease);
}

void Tween::moveLocalX(Object& o, float x, float seconds, Ease ease) {
    // The zeros are only placeholders: the kX mask keeps y and z from being written.
    start(o, TweenSystem::Kind::move, TweenSystem::kX, {x, 0, 0}, seconds, ease);
}

void Tween::moveLocalY(Object& o, float y, float seconds, Ease ease) {
    start(o, TweenSystem::Kind::move, TweenSystem::kY, {0, y, 0}, seconds, ease);
}

void Tween::moveLocalZ(Object& o, float z, float seconds, Ease ease) {
    start(o, TweenSystem::Kind::move, TweenSystem::kZ, {0, 0, z}, seconds, ease);
}

void Tween::rotateLocal(Object& o, Vec3 eulerDegrees, float seconds, Ease ease) {
    // The axis mask is 0 because a rotation does not use it; the target holds all three Euler
    // angles.
    start(o, TweenSystem::Kind::rotate, 0, eulerDegrees, seconds, ease);
}

void Tween::cancel(Object& o) {
    // Without the facility no tween can be running, so there is nothing to stop.
    if (TweenSystem* s = TweenSystem::find()) s->cancel(o);
}

}  // namespace colossal
