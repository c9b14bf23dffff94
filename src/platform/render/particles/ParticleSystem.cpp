#include "platform/render/particles/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace colossal {
void ParticleSystem::update(float dt) {
    // Indexed: an emitter enabled during the pass joins in the next frame.
    const size_t n = emitters_.size();
    for (size_t i = 0; i < n; ++i)
        if (ParticleEmitter* e = emitters_[i]) e->step(dt);
    if (!holes_) return;
    size_t w = 0;
    for (ParticleEmitter* e : emitters_) {
        if (!e) continue;
        e->systemSlot_ = static_cast<int>(w);
        emitters_[w++] = e;
    }
    emitters_.resize(w);
    holes_ = false;
}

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

void ParticleSystem::sceneClosing(Scene&) {
    for (ParticleEmitter* e : emitters_)
        if (e) e->systemSlot_ = -1;
    emitters_.clear();
    holes_ = false;
}

void ParticleSystem::add(ParticleEmitter& e) {
    if (e.systemSlot_ >= 0) return;
    e.systemSlot_ = static_cast<int>(emitters_.size());
    emitters_.push_back(&e);
}

void ParticleSystem::remove(ParticleEmitter& e) {
    int s = e.systemSlot_;
    if (s >= 0 && s < static_cast<int>(emitters_.size()) && emitters_[s] == &e) {
        emitters_[s] = nullptr;
        holes_ = true;
    }
    e.systemSlot_ = -1;
}

}  // namespace colossal
