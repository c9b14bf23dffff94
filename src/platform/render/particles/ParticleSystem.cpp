/*
 * Gathers and counts particles by walking the base class's member list, skipping null entries, so
 * emitterCount() can be lower than the list's length. Nothing is cached: each call walks the list
 * again.
 */
#include "platform/render/particles/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace colossal {

template class ComponentSystem<ParticleEmitter>;

void ParticleSystem::collect(std::vector<Particle>& out) const {
    for (const ParticleEmitter* e : members())
        if (e) e->collect(out);
}

int ParticleSystem::liveParticles() const {
    int n = 0;
    for (const ParticleEmitter* e : members())
        if (e) n += e->particleCount();
    return n;
}

int ParticleSystem::emitterCount() const {
    int n = 0;
    for (const ParticleEmitter* e : members())
        if (e) ++n;
    return n;
}

}  // namespace colossal
