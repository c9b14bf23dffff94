#include "creature/MealLift.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "services/Impact.h"

namespace colossal {

MealLift* MealLift::lift(Object& victim, Transform& mouthAt) {
    Scene* scene = victim.scene();
    if (!scene) return nullptr;
    std::vector<MeshRenderer*> meshes;
    victim.getComponentsInChildren(meshes);
    std::erase_if(meshes, [](const MeshRenderer* m) { return !m->isActiveAndEnabled(); });
    // The stand-in turns and swells about the middle of the victim's meshes, not about its feet.
    Vec3 middle = victim.transform().position();
    if (!meshes.empty()) {
        Vec3 sum;
        for (const MeshRenderer* m : meshes) sum = sum + m->transform().position();
        middle = sum * (1.0f / static_cast<float>(meshes.size()));
    }
    Object* meal = scene->createObject("Meal");
    meal->transform().setPosition(middle);
    for (MeshRenderer* m : meshes) {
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
    turn0_ = transform().rotation();
}

Vec3 MealLift::bite() const {
    // Before the mouth and over it: the follow camera behind and above the creature sees it there,
    // clear of the head that hides the mouth itself.
    return mouth->position() + Vec3::up() * (0.15f * reach) + mouth->forward() * (0.3f * reach);
}

void MealLift::update() {
    age_ += time().deltaTime;
    const float t = seconds > 0 ? std::min(age_ / seconds, 1.0f) : 1.0f;
    if (mouth.get()) {
        // Snatched out to the creature's left and up, clear of its body and head (which hide what is
        // under and behind them from the follow camera), then swung round before the mouth.
        const Vec3 side = mouth->position() - mouth->right() * (0.7f * reach) + Vec3::up() * (0.1f * reach);
        const Vec3 p = from_ * ((1 - t) * (1 - t)) + side * (2 * (1 - t) * t) + bite() * (t * t);
        transform().setPosition(p);
        transform().setRotation(Quat::axisAngle(mouth->forward(), 25 * std::sin(t * 6 * kPi)) * turn0_);
    }
    // Full size early in the lift and kept, so that it reads all the way up.
    const float swell = 1 - std::pow(1 - std::min(t / 0.35f, 1.0f), 2.0f);
    transform().setLocalScale(scale0_ * (1 + (grow - 1) * swell));
    if (t >= 1) {
        chomp();
        destroy(&object());
    }
}

void MealLift::chomp() {
    Transform* m = mouth.get();
    if (!m) return;
    const Vec3 at = bite();
    // The chomp is drawn for a mouth 5 m over the feet.
    if (!ChompEffect.empty())
        if (Object* fx = instantiate(ChompEffect, at, m->rotation()))
            fx->transform().setLocalScale(Vec3::one() * (reach / 5));
    impact::sound(chompClip, m->position());
    impact::felt(at, 0.3f, false);
    impact::punchIn(0.3f * reach);
}

void MealLift::describe(Describe<MealLift>& d) {
    COLOSSAL_FIELDS(d, seconds, mouth, ChompEffect, chompClip, reach, grow);
    COLOSSAL_SOUND_CLIPS(d, chompClip);
    COLOSSAL_RANGE(d, 0, 60, seconds);
    COLOSSAL_RANGE(d, 0, 1000, reach);
    COLOSSAL_RANGE(d, 0, 100, grow);
}

}  // namespace colossal
