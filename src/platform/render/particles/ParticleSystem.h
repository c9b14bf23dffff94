#pragma once
// Simulates every active ParticleEmitter once a frame on game time, after the frame's updates,
// sequences and delayed calls, and hands the renderer what is alive.
//
// The renderer, once per pass:  if (auto* ps = engine.system<ParticleSystem>()) ps->collect(pass.particles);
#include <vector>

#include "platform/core/ComponentSystem.h"
#include "platform/render/RenderBackend.h"

namespace colossal {

class ParticleEmitter;

// Stepped in ParticleSystem.cpp, where ParticleEmitter is complete.
extern template class ComponentSystem<ParticleEmitter>;

class ParticleSystem : public ComponentSystem<ParticleEmitter> {
public:
    // Appends every live particle in world space (no clearing, no allocation once `out` has grown).
    void collect(std::vector<Particle>& out) const;
    int liveParticles() const;
    int emitterCount() const;
};

}  // namespace colossal
