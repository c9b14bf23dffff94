#pragma once
// The pieces that buildings and walls break into: boxes that fly, fall and tumble under physics,
// settle into a heap, lie there a while, then sink into the ground and are used again. There are
// never more than `capacity`: a burst beyond that takes the pieces that have lain longest. So a long
// level that knocks down many buildings keeps the same number of bodies in the world.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class MeshRenderer;
class RigidBody;

class DebrisPool : public Component {
public:
    static inline Ref<DebrisPool> instance;

    Template Piece;         // a box with a mesh, a box collider and a rigid body
    int capacity = 72;      // pieces in the world at most
    float restSeconds = 9;  // a piece lies this long after it was thrown
    float sinkSeconds = 2.5f;

    // Throws `count` pieces from inside the box at `centre` (half extents `half`, turned by `turn`),
    // coloured like `colors` (in turn), each up to `size` across, outward at up to `speed`.
    void burst(Vec3 centre, Vec3 half, Quat turn, const std::vector<Color>& colors, int count, float size,
               float speed);
    int live() const;  // pieces in the world now
    int made() const { return static_cast<int>(pieces_.size()); }

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void describe(Describe<DebrisPool>& d);

private:
    struct PieceState {
        Ref<Object> object;
        Ref<RigidBody> body;
        Ref<MeshRenderer> mesh;
        float age = 0;
        float sinkFrom = 0;  // height when it began to sink
        bool live = false;
        bool sinking = false;
    };
    PieceState* take();
    float random(float lo, float hi);

    std::vector<PieceState> pieces_;
    unsigned rng_ = 0x2545f491u;
};

}  // namespace colossal
