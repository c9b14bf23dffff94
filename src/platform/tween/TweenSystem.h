#pragma once
// The tween facility: advances value tweens and rotation rockers on game time, in the engine-systems
// phase of the frame.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/System.h"
#include "platform/tween/Ease.h"

namespace colossal {

class RotationTween;

class TweenSystem : public System {
public:
    enum class Kind { move, rotate };
    enum Axis : std::uint8_t { kX = 1, kY = 2, kZ = 4, kAll = 7 };

    void update(float dt) override;
    void sceneClosing(Scene&) override;

    // axes: which coordinates of `to` a move sets (ignored for a rotation, whose `to` is Euler degrees).
    void start(Object& o, Kind kind, std::uint8_t axes, Vec3 to, float seconds, Ease ease);
    void cancel(Object& o);
    // Puts the object on the target at once, as a tween of no duration does.
    static void jump(Object& o, Kind kind, std::uint8_t axes, Vec3 to);
    size_t running() const { return tweens_.size(); }

    void addRocker(RotationTween& r);
    void removeRocker(RotationTween& r);

    // The current engine's facility, or null (with one warning) when it was not installed.
    static TweenSystem* find();

private:
    struct Running {
        Ref<Object> object;
        Kind kind;
        std::uint8_t axes;
        Vec3 fromPosition;
        Quat fromRotation;
        Vec3 to;
        Quat toRotation;
        float duration;
        double elapsed;
        Ease ease;
    };
    // Applies the tween at its current progress; true once it has reached its end.
    static bool apply(Running& t);

    std::vector<Running> tweens_;
    std::vector<Ref<RotationTween>> rockers_;
};

}  // namespace colossal
