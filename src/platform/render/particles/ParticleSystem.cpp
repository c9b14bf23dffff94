#include "platform/render/particles/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace colossal {
void ParticleSystem::update(float dt) {
    // Indexed: an emitter enabled during the pass joins in the next frame.
    const size_t n = emitters_.size();
    for (size_t i = 0; i < n; ++i)
        if (ParticleEmitter* e = emitters_[i]) e->step(dt);
    emitters_.compact();
}

int& ParticleSystem::slotOf(ParticleEmitter& e) { return e.systemSlot_; }

void ParticleSystem::collect(std::vector<Particle>& out) const {
    for (const ParticleEmitter* e : emitters_)
        if (e) e->collect(out);
}

int ParticleSystem::liveParticles() const {
    int n = 0;
    for (const ParticleEmitter* e : emitters_)
        if (e) n += e->particleCount();
    return n;
}

int ParticleSystem::emitterCount() const {
    int n = 0;
    for (const ParticleEmitter* e : emitters_)
        if (e) ++n;
    return n;
}

void ParticleSystem::sceneOpened(Scene& scene) {
    // Emitters that were enabled before this system was added.
    std::vector<ParticleEmitter*> found;
    scene.root().getComponentsInChildren(found);
    for (ParticleEmitter* e : found)
        if (e->isActiveAndEnabled()) add(*e);
}

void ParticleSystem::sceneClosing(Scene&) { emitters_.clear(); }

void ParticleSystem::add(ParticleEmitter& e) { emitters_.add(e); }

void ParticleSystem::remove(ParticleEmitter& e) { emitters_.remove(e); }

}  // namespace colossal
