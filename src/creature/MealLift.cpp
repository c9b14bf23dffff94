#include "creature/MealLift.h"

#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "services/Impact.h"

namespace colossal {

MealLift* MealLift::lift(Object& victim, Transform& mouthAt) {
    Scene* scene = victim.scene();
    if (!scene) return nullptr;
    Object* meal = scene->createObject("Meal");
    meal->transform().setPosition(victim.transform().position());
    std::vector<MeshRenderer*> meshes;
    victim.getComponentsInChildren(meshes);
    for (MeshRenderer* m : meshes) {
        if (!m->isActiveAndEnabled()) continue;
        Object* part = scene->createObject(m->object().name, meal);
        Transform& t = part->transform();
        const Transform& src = m->transform();
        t.setPosition(src.position());
        t.setRotation(src.rotation());
        t.setLocalScale(src.lossyScale());
        auto* r = part->addComponent<MeshRenderer>();
        r->setMesh(m->meshName());
        r->setMaterial(m->materialName());
        r->color = m->color;
    }
    auto* lift = meal->addComponent<MealLift>();
    lift->mouth = &mouthAt;
    return lift;
}

void MealLift::start() {
    from_ = transform().position();
    scale0_ = transform().localScale();
}

Vec3 MealLift::bite() const {
    // Above the mouth by about a head: the follow camera behind the creature sees it there, where the
    // mouth itself is hidden by the head.
    return mouth->position() + Vec3::up() * (1.5f * chompScale);
}

void MealLift::update() {
    age_ += time().deltaTime;
    const float t = seconds > 0 ? std::min(age_ / seconds, 1.0f) : 1.0f;
    if (mouth.get()) {
        // Up first, then in: an arc rather than a slide.
        const Vec3 to = bite();
        const float rise = 1 - (1 - t) * (1 - t);
        Vec3 p = lerp(from_, to, t * t);
        p.y = from_.y + (to.y - from_.y) * rise;
        transform().setPosition(p);
    }
    // It swells on the way up, so that a person reads beside a creature many times its height, and is
    // its own size again as it goes in.
    transform().setLocalScale(scale0_ * (1 + 1.5f * std::sin(t * 3.14159265f)));
    if (t >= 1) {
        chomp();
        destroy(&object());
    }
}

void MealLift::chomp() {
    Transform* m = mouth.get();
    if (!m) return;
    if (!ChompEffect.empty())
        if (Object* fx = instantiate(ChompEffect, bite(), m->rotation()))
            fx->transform().setLocalScale(Vec3::one() * chompScale);
    impact::sound(chompClip, m->position());
}

void MealLift::describe(Describe<MealLift>& d) {
    COLOSSAL_FIELDS(d, seconds, mouth, ChompEffect, chompClip, chompScale);
    COLOSSAL_SOUND_CLIPS(d, chompClip);
    COLOSSAL_RANGE(d, 0, 60, seconds);
    COLOSSAL_RANGE(d, 0, 100, chompScale);
}

}  // namespace colossal
