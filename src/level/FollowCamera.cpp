/*
 * Searches the tagged objects' components by dynamic_cast, since the follower is known here only
 * by its interface; the first match wins.
 */
#include "level/FollowCamera.h"

#include "platform/core/Engine.h"

namespace colossal {

FollowCamera* FollowCamera::onMainCamera() {
    for (Object* cam : Component::engine().findWithTag("MainCamera"))
        for (const auto& c : cam->components())
            if (auto* follow = dynamic_cast<FollowCamera*>(c.get())) return follow;
    return nullptr;
}

}  // namespace colossal
