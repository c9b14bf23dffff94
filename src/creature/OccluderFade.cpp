/*
 * Casts rays from this object to the follow target and to a point below it, marks the objects hit,
 * and moves each entry's opacity towards faded or full. An entry in faded_ lasts from the first
 * hit until its object is gone or it is back at full opacity. It keeps the alphas found at that
 * first hit, so the renderers can be put back as they were.
 */
#include "creature/OccluderFade.h"

#include <algorithm>

#include "creature/SmoothFollow.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"

namespace colossal {

// Marks an object as standing in the way this frame, taking it in with its own opacities.
void OccluderFade::hide(Object& o) {
    Faded* f = find(&o);
    if (!f) {
        // The alphas are read only for a new entry; read again during a fade, the faded values
        // would pass for the originals.
        Faded fresh;
        fresh.object = &o;
        std::vector<MeshRenderer*> rs;
        o.getComponentsInChildren(rs);
        for (MeshRenderer* r : rs) {
            fresh.renderers.emplace_back(r);
            fresh.alphas.push_back(r->color.a);
        }
        faded_.push_back(std::move(fresh));
        f = &faded_.back();
    }
    f->hiding = true;
}

OccluderFade::Faded* OccluderFade::find(Object* o) {
    for (Faded& f : faded_)
        if (f.object.get() == o) return &f;
    return nullptr;
}

// Scales the stored alpha, not the current one, so repeated frames do not compound: 0.8 at amount
// 0.5 gives 0.4 every time.
void OccluderFade::apply(Faded& f) const {
    for (size_t i = 0; i < f.renderers.size(); ++i)
        if (MeshRenderer* r = f.renderers[i].get()) r->color.a = f.alphas[i] * f.amount;
}

void OccluderFade::lateUpdate() {
    auto* follow = object().getComponent<SmoothFollow>();
    Transform* t = follow ? follow->target.get() : nullptr;
    PhysicsSystem* physics = PhysicsSystem::current();
    // Cleared before the casts, so whatever they miss this frame starts to come back.
    for (Faded& f : faded_) f.hiding = false;
    if (t && physics && fadeLayers) {
        // The target and the creature's middle, halfway down to the target's parent: a camera over
        // a tower sees the target's top past the roof while the roof still hides the body below.
        const Vec3 from = transform().position(), top = t->position();
        const Transform* root = t->parent();
        const Vec3 seen[] = {top, root ? (top + root->position()) * 0.5f : top};
        for (const Vec3& to : seen) {
            physics->raycastAll(from, to - from, (to - from).length(), static_cast<uint32_t>(fadeLayers),
                                hits_);
            for (const RaycastHit& h : hits_)
                if (h.object) hide(*h.object);
        }
    }
    const float step = fadeSpeed * time().deltaTime;
    for (Faded& f : faded_) {
        const float wanted = f.hiding ? fadedAlpha : 1;
        // The clamps stop at the wanted value exactly: with a step of 0.2, 1 goes to 0.8, 0.6,
        // 0.4, then 0.3.
        f.amount = f.amount > wanted ? std::max(wanted, f.amount - step) : std::min(wanted, f.amount + step);
        apply(f);
    }
    // Runs after apply, so an entry is dropped only once its full opacity has been written.
    std::erase_if(faded_, [](const Faded& f) { return !f.object || (!f.hiding && f.amount >= 1); });
}

// Restores everything at once, since the gradual return happens only in lateUpdate.
void OccluderFade::onDisable() {
    for (Faded& f : faded_) {
        f.amount = 1;
        apply(f);
    }
    faded_.clear();
}

int OccluderFade::fadedCount() const { return static_cast<int>(faded_.size()); }

void OccluderFade::describe(Describe<OccluderFade>& d) {
    COLOSSAL_FIELDS(d, fadeLayers, fadedAlpha, fadeSpeed);
    COLOSSAL_RANGE(d, 0, 1, fadedAlpha);
    COLOSSAL_RANGE(d, 0, 1000, fadeSpeed);
    d.readOnly("fadedCount", &OccluderFade::fadedCount);
}

}  // namespace colossal
