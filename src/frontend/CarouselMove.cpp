/*
 * Checks the stop index against both lists, then starts the position and rotation tweens with the
 * same duration and easing.
 */
#include "frontend/CarouselMove.h"

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace colossal {

void moveToStop(const Component& owner, Object* camera, const std::vector<Vec3>& pos,
                const std::vector<StopAngles>& rot, int i) {
    if (!camera) return;
    if (i < 0 || i >= static_cast<int>(pos.size())) return owner.warnIndex(&pos, i);
    // The lists can differ in length; checking both before either tween keeps the camera from
    // moving without turning.
    if (i >= static_cast<int>(rot.size())) return owner.warnIndex(&rot, i);
    Tween::moveLocal(*camera, pos[i], kCameraMoveSeconds, Ease::linear);
    Tween::rotateLocal(*camera, {rot[i].x, rot[i].y, rot[i].z}, kCameraMoveSeconds, Ease::linear);
}

}  // namespace colossal
