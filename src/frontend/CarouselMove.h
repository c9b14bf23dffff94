#pragma once
// Camera stops of the carousels and the level selection, and the move between them: the camera flies
// to a stop's local position and turns to its angles, both over 1.0 s with linear easing.
#include <vector>

#include "platform/core/Codec.h"

namespace colossal {

class Component;

// A stop's orientation as the scenes store it, [x, y, z, w]: x, y and z are target angles in degrees
// about the local axes; w comes with the record and is never read.
struct StopAngles {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const StopAngles&) const = default;
};

template <>
struct Codec<StopAngles> {
    static Json toJson(const StopAngles& a) { return Json::array({a.x, a.y, a.z, a.w}); }
    static void fromJson(const Json& j, StopAngles& a, ValueContext*) {
        if (!j.is_array() || j.size() != 4) throw DataError("expected [x, y, z, w]");
        a = {numberAt(j, 0), numberAt(j, 1), numberAt(j, 2), numberAt(j, 3)};
    }
};

inline constexpr float kCameraMoveSeconds = 1.0f;

// Starts the move of `camera` to stop i. A new move replaces the running one, so the newest stop wins.
// A missing camera is skipped; a stop outside the lists warns once on `owner` and moves nothing.
void moveToStop(const Component& owner, Object* camera, const std::vector<Vec3>& pos,
                const std::vector<StopAngles>& rot, int i);

}  // namespace colossal
