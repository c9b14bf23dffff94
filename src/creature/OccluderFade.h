#pragma once
// On the gameplay camera, after its follower: whatever still stands between the camera and the
// follow target or the creature's middle below it (a tower corner, a tree) fades to `fadedAlpha`
// instead of hiding the creature, and comes back once it no longer does.
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsSystem.h"

namespace colossal {

class MeshRenderer;

class OccluderFade : public Component {
public:
    int fadeLayers = 0;       // layer mask of the colliders that may be faded
    float fadedAlpha = 0.3f;  // of their original opacity
    float fadeSpeed = 4;      // opacity change per second

    int fadedCount() const;  // objects faded (or still fading back)

    void lateUpdate() override;
    void onDisable() override;
    static void describe(Describe<OccluderFade>& d);

private:
    struct Faded {
        Ref<Object> object;  // the collider's object; its renderers and their children's fade
        std::vector<Ref<MeshRenderer>> renderers;
        std::vector<float> alphas;  // their own opacity
        float amount = 1;           // 1 = as it was
        bool hiding = false;        // stands in the way this frame
    };
    void apply(Faded& f) const;
    void hide(Object& o);
    Faded* find(Object* o);

    std::vector<Faded> faded_;
    std::vector<RaycastHit> hits_;
};

}  // namespace colossal
