#include "frontend/CarouselMove.h"

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace colossal {

void moveToStop(const Component& owner, Object* camera, const std::vector<Vec3>& pos,
                const std::vector<StopAngles>& rot, int i) {
    if (!camera) {
        owner.warnMissing("mCam");
        return;
    }
    if (i < 0 || i >= static_cast<int>(pos.size())) {
        owner.warnMissing("pos");
        return;
    }
    if (i >= static_cast<int>(rot.size())) {
        owner.warnMissing("rot");
        return;
    }
    Tween::moveLocal(*camera, pos[i], kCameraMoveSeconds, Ease::linear);
    Tween::rotateLocal(*camera, {rot[i].x, rot[i].y, rot[i].z}, kCameraMoveSeconds, Ease::linear);
}

}  // namespace colossal
