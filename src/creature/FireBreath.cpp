#include "creature/FireBreath.h"

#include "city/DamageTint.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/particles/ParticleEmitter.h"
#include "services/Impact.h"
#include "services/ImpactSounds.h"

namespace colossal {
namespace {

// What the flame scorches: the top object of a prop or building (the one below the city's groups
// that carries the collider's body of meshes).
Object* scorchable(Object* hit) {
    if (!hit || hit->tag == "Ground" || hit->tag == "Player") return nullptr;
    return hit;
}

}  // namespace

Object* FireBreath::creatureRoot() const {
    Object* o = &object();
    while (o->parent() && !o->parent()->isSceneRoot() && o->tag != "Player") o = o->parent();
    return o;
}

void FireBreath::fitJets(float share) {
    if (jetSpeeds_.empty())
        for (const Ref<ParticleEmitter>& e : jets) jetSpeeds_.push_back(e ? e->speed : FloatRange{});
    // Over the same lifetime a slower particle ends proportionally nearer, whatever the drag.
    for (std::size_t i = 0; i < jets.size(); ++i)
        if (ParticleEmitter* e = jets[i].get())
            e->speed = {jetSpeeds_[i].min * share, jetSpeeds_[i].max * share};
}

void FireBreath::onEnable() {
    landing_ = transform().position();
    impact::sound(startClip, landing_);
    // The loop only while the sound is on; it stops with the flame (its player goes inactive).
    ImpactSounds* s = ImpactSounds::instance.get();
    if (AudioSource* loop = loopSound.get(); loop && (!s || s->hearing())) loop->play();
}

void FireBreath::onDisable() {
    touching_ = nullptr;
    // Not at the end of the scene, when the sound player may be gone first.
    if (object().scene() && object().live()) impact::sound(endClip, transform().position());
}

void FireBreath::update() {
    const Vec3 from = transform().position();
    const Vec3 dir = transform().forward();
    const float scale = transform().lossyScale().x;
    const float length = reach * (scale > 0 ? scale : 1);
    landing_ = from + dir * length;
    touching_ = nullptr;
    float reached = length;
    if (PhysicsSystem* physics = PhysicsSystem::current()) {
        RaycastHit hit;
        Object* self = creatureRoot();
        if (physics->raycast(from, dir, length, kAllLayers, &hit)) {
            Object* root = hit.object;
            while (root && root != self && root->parent()) root = root->parent();
            if (root != self) {
                reached = hit.distance;
                landing_ = hit.point - dir * 0.3f;
                if (Object* target = scorchable(hit.object)) {
                    touching_ = target;
                    DamageTint::add(*target, scorchPerSecond * time().deltaTime);
                }
            }
        }
    }
    fitJets(length > 0 ? std::max(reached / length, 0.1f) : 1.0f);
    if (Transform* g = glow.get()) g->setPosition(landing_);
    if (AudioSource* loop = loopSound.get())
        if (ImpactSounds* s = ImpactSounds::instance.get()) loop->setVolume(0.8f * s->attenuation(from));
}

void FireBreath::describe(Describe<FireBreath>& d) {
    COLOSSAL_FIELDS(d, startClip, endClip, reach, scorchPerSecond, glow, loopSound, jets);
    COLOSSAL_SOUND_CLIPS(d, startClip, endClip);
    COLOSSAL_RANGE(d, 0, 1000, reach);
    COLOSSAL_RANGE(d, 0, 10000, scorchPerSecond);
}

}  // namespace colossal
