#pragma once
// Simulates every active ParticleEmitter once a frame on game time, after the frame's updates,
// sequences and delayed calls, and hands the renderer what is alive.
//
// The renderer, once per pass:  if (auto* ps = engine.system<ParticleSystem>()) ps->collect(pass.particles);
#include <vector>

#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/render/RenderBackend.h"

namespace colossal {

class ParticleEmitter;

class ParticleSystem : public System {
public:
    void update(float dt) override;
    void sceneOpened(Scene& scene) override;
    void sceneClosing(Scene& scene) override;

    // Appends every live particle in world space (no clearing, no allocation once `out` has grown).
    void collect(std::vector<Particle>& out) const;
    int liveParticles() const;
    int emitterCount() const;

    void add(ParticleEmitter& e);
    void remove(ParticleEmitter& e);

private:
    static int& slotOf(ParticleEmitter& e);
    SlotList<ParticleEmitter> emitters_{slotOf};  // null where one left
};

}  // namespace colossal
