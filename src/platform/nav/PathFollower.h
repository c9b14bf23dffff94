#pragma once
// Moves its object through the children of `path`, in order, at `speed` metres per second (height
// included), turning about the vertical to face where it goes. It first heads for the point at
// `currentIndex` (the first one at the start) from wherever it stands. With `loop` it goes back to
// the first point after the last; without, it stays on the last. `stopped` halts it where it is;
// clearing it walks on towards the same point.
#include "platform/core/Component.h"

namespace colossal {

class PathFollower : public Component {
public:
    Ref<Object> path;
    float speed = 3;
    bool loop = true;
    bool stopped = false;
    float turnSpeed = 360;  // degrees per second; 0 or less turns at once

    void stop() { stopped = true; }
    void resume() { stopped = false; }
    int currentIndex() const { return index_; }
    // True once a path without loop has been walked to its end.
    bool finished() const { return finished_; }

    void update() override;
    static void describe(Describe<PathFollower>& d) {
        COLOSSAL_FIELDS(d, path, speed, loop, stopped, turnSpeed);
        COLOSSAL_RANGE(d, 0, 1000, speed);
        COLOSSAL_RANGE(d, 0, 1e5, turnSpeed);
        d.readOnly("currentIndex", &PathFollower::currentIndex).readOnly("finished", &PathFollower::finished);
        COLOSSAL_OPS(d, stop, resume);
    }

private:
    void face(Vec3 motion, float dt);

    int index_ = 0;
    bool finished_ = false;
};

}  // namespace colossal
