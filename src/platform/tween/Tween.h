#pragma once
// Value tweens for game code: move or turn an object in local space to a target over game time.
// A new tween of the same kind (move, of any axes, or rotate) on an object replaces the running one;
// a move and a rotation run side by side. A tween ends exactly on its target, pauses while its object
// is hidden, and ends silently when its object is destroyed.
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace colossal {

class Object;

class Tween {
public:
    static void moveLocal(Object& o, Vec3 target, float seconds, Ease ease = Ease::linear);
    // One coordinate only; the others stay free for anything else to change.
    static void moveLocalX(Object& o, float x, float seconds, Ease ease = Ease::linear);
    static void moveLocalY(Object& o, float y, float seconds, Ease ease = Ease::linear);
    static void moveLocalZ(Object& o, float z, float seconds, Ease ease = Ease::linear);
    static void rotateLocal(Object& o, Vec3 eulerDegrees, float seconds, Ease ease = Ease::linear);
    // Stops every tween of the object where it is.
    static void cancel(Object& o);
};

}  // namespace colossal
