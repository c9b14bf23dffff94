/*
 * Throws boxes out of a breaking object and recycles them through a fixed set of slots. burst()
 * gets each slot from take(), places the piece, wakes it and sets it moving. update() then ages
 * each live piece through resting and sinking until it is inactive and free for take() again. The
 * slots in pieces_ carry all of this state between calls.
 */
#include "city/DebrisPool.h"

#include <algorithm>
#include <cmath>

#include "city/Settle.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace colossal {

void DebrisPool::awake() {
    instance = this;
    pieces_.reserve(static_cast<size_t>(std::max(capacity, 0)));
}

void DebrisPool::onDestroy() {
    // Another pool may have claimed instance since, so only this pool's own claim is cleared.
    if (instance == this) instance = nullptr;
}

float DebrisPool::random(float lo, float hi) {
    // Unsigned arithmetic wraps by design. The upper 24 bits fit a float exactly and give a
    // fraction from 0 to just under 1.
    rng_ = rng_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

int DebrisPool::live() const {
    return static_cast<int>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const PieceState& p) { return p.live; }));
}

DebrisPool::PieceState* DebrisPool::take() {
    // Idle slots come first, then new pieces up to capacity, then the oldest one, even if it is
    // still in view. Slots whose object is gone are skipped but still count toward capacity.
    for (PieceState& p : pieces_)
        if (!p.live && p.object) return &p;
    if (static_cast<int>(pieces_.size()) < capacity && !Piece.empty()) {
        Object* o = instantiate(Piece, transform().position(), Quat{});
        if (!o) return nullptr;
        PieceState s;
        s.object = o;
        s.body = o->getComponent<RigidBody>();
        s.mesh = o->getComponentInChildren<MeshRenderer>();
        s.layer = o->layer();
        pieces_.push_back(s);
        return &pieces_.back();
    }
    // Full: the piece that has lain longest goes first.
    PieceState* oldest = nullptr;
    for (PieceState& p : pieces_)
        if (p.object && (!oldest || p.age > oldest->age)) oldest = &p;
    return oldest;
}

// Leaves age alone, so a piece stirred by a later burst still sinks at its original time.
void DebrisPool::wake(PieceState& p) {
    p.still = 0;
    p.resting = false;
    p.object->setLayer(p.layer);
    if (RigidBody* b = p.body.get()) b->isKinematic = false;
}

void DebrisPool::burst(Vec3 centre, Vec3 half, Quat turn, const std::vector<Color>& colors, int count,
                       float size, float speed) {
    // What rests on or beside the thing breaking falls again with it.
    const float reach = half.length() + 2 * size;
    // With half extents 3, 4 and 0 and size 2, the reach is 5 + 4 = 9.
    for (PieceState& p : pieces_)
        if (p.resting && p.object && (p.object->transform().position() - centre).length() < reach) wake(p);
    for (int i = 0; i < count; ++i) {
        PieceState* p = take();
        if (!p) return;
        Object& o = *p->object;
        const Vec3 local{random(-half.x, half.x), random(-half.y, half.y), random(-half.z, half.z)};
        Transform& t = o.transform();
        t.setPosition(centre + turn * local);
        t.setRotation(Quat::euler({random(0, 360), random(0, 360), random(0, 360)}));
        const float s = size * random(0.45f, 1.0f);
        t.setLocalScale({s * random(0.7f, 1.3f), s * random(0.5f, 1.0f), s * random(0.7f, 1.3f)});
        if (MeshRenderer* m = p->mesh.get(); m && !colors.empty())
            m->color = colors[static_cast<size_t>(i) % colors.size()];
        // A reused piece may still be kinematic and on the rest layer, so it is woken before it
        // gets its velocities.
        wake(*p);
        o.setActive(true);
        if (RigidBody* b = p->body.get()) {
            Vec3 out = turn * Vec3{local.x, 0, local.z};
            // A piece that starts almost on the vertical axis has no outward direction, so it gets
            // a random one.
            out =
                out.length() > 1e-3f ? out.normalized() : Vec3{random(-1, 1), 0, random(-1, 1)}.normalized();
            b->setVelocity(out * (speed * random(0.3f, 1.0f)) + Vec3::up() * (speed * random(0.1f, 0.6f)));
            b->setAngularVelocity({random(-4, 4), random(-4, 4), random(-4, 4)});
        }
        p->age = 0;
        p->live = true;
        p->sinking = false;
    }
}

void DebrisPool::update() {
    const float dt = time().deltaTime;
    for (PieceState& p : pieces_) {
        if (!p.live || !p.object) continue;
        p.age += dt;
        Transform& t = p.object->transform();
        RigidBody* b = p.body.get();
        // A restLayer of -1 turns this step off, and pieces then stay under physics until they
        // sink.
        if (!p.resting && !p.sinking && b && restLayer >= 0 && Settle::rested(*b, restSpeed, dt, p.still)) {
            p.resting = true;
            b->isKinematic = true;
            p.object->setLayer(restLayer);
        }
        if (!p.sinking && p.age >= restSeconds) {
            // Out of the simulation, then down through the ground.
            p.sinking = true;
            p.sinkFrom = t.position().y;
            if (b) b->isKinematic = true;
        }
        if (p.sinking) {
            // With the default times and a height scale of 2, a piece aged 10.25 has k = 0.5 and
            // lies 1.5 below sinkFrom. At 11.5 it is put away. The lower bound avoids dividing by
            // zero.
            const float k = (p.age - restSeconds) / std::max(sinkSeconds, 1e-3f);
            Vec3 at = t.position();
            at.y = p.sinkFrom - k * (1.0f + t.localScale().y);
            t.setPosition(at);
            if (k >= 1) {
                p.live = false;
                p.object->setActive(false);
            }
        }
    }
}

void DebrisPool::describe(Describe<DebrisPool>& d) {
    COLOSSAL_FIELDS(d, Piece, capacity, restSeconds, sinkSeconds, restLayer, restSpeed);
    COLOSSAL_RANGE(d, 0, 1000, capacity);
    COLOSSAL_RANGE(d, 0, 3600, restSeconds, sinkSeconds);
    COLOSSAL_RANGE(d, -1, 31, restLayer);
    COLOSSAL_RANGE(d, 0, 100, restSpeed);
    d.readOnly("live", &DebrisPool::live).readOnly("made", &DebrisPool::made);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
