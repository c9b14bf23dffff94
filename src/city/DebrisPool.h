#pragma once
// The pieces that buildings and walls break into: boxes that fly, fall and tumble under physics,
// settle into a heap, lie there a while (held still once they rest), then sink into the ground and
// are used again. There are never more than `capacity`: a burst beyond that takes the pieces that
// have lain longest. So a long level that knocks down many buildings keeps the same number of bodies
// in the world.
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
    // A piece that has come to rest is held still on this layer (-1: its own) until it sinks: the
    // heap then costs the physics step little, and what does not meet that layer (the creature)
    // walks through it instead of kicking every piece of it about. The levels use a layer that only
    // holds what falls on it: the creature never meets it and no trigger senses it.
    int restLayer = -1;
    float restSpeed = 0.4f;  // slower than this for a quarter second, hardly turning, it rests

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
        float still = 0;     // seconds it has been slow in a row
        int layer = 0;       // its own layer, while it flies
        bool live = false;
        bool resting = false;
        bool sinking = false;
    };
    PieceState* take();
    void wake(PieceState& p);  // back into the simulation, on its own layer
    float random(float lo, float hi);

    std::vector<PieceState> pieces_;
    unsigned rng_ = 0x2545f491u;
};

}  // namespace colossal
