/*
 * Runs one emitter's particles in a pool whose first count_ slots are alive. play() sizes the pool
 * and starts a cycle; step() then ages and moves the living, emits what falls due within the step,
 * and may ask for the object's destruction. collect() turns the live slots into world-space
 * particles for drawing. step() must store the object's position, rotation and scale before
 * anything is emitted, because spawn() reads them.
 */
#include "platform/render/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/particles/ParticleSystem.h"

namespace colossal {
namespace {

constexpr float kShortestLoop = 0.01f;  // a looping cycle shorter than this would spin

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

ParticleSystem* ParticleEmitter::system() const {
    Engine* e = Engine::current();
    return e ? e->system<ParticleSystem>() : nullptr;
}

std::string ParticleEmitter::shapeName() const {
    switch (shape) {
        case Shape::Ring:
            return "ring";
        case Shape::Sphere:
            return "sphere";
        case Shape::Cone:
            break;
    }
    return "cone";
}

void ParticleEmitter::setShape(const std::string& name) {
    if (name == "cone")
        shape = Shape::Cone;
    else if (name == "ring")
        shape = Shape::Ring;
    else if (name == "sphere")
        shape = Shape::Sphere;
    else
        throw DataError("unknown emitter shape \"" + name + "\" (cone, ring, sphere)");
}

void ParticleEmitter::setAxis(const std::string& name) {
    if (name == "forward")
        axis = Axis::Forward;
    else if (name == "up")
        axis = Axis::Up;
    else
        throw DataError("unknown emitter axis \"" + name + "\" (forward, up)");
}

void ParticleEmitter::onEnable() {
    if (ParticleSystem* s = system()) s->add(*this);
    if (playOnEnable) play();
}

void ParticleEmitter::onDisable() {
    if (ParticleSystem* s = system()) s->remove(*this);
    // Resetting the count is enough to clear the particles; the pool keeps its memory for the next
    // play().
    count_ = 0;
    emitting_ = false;
    burstDue_ = false;
}

void ParticleEmitter::play() {
    if (!isActiveAndEnabled()) return;
    int cap = std::clamp(maxParticles, 0, kMaxParticles);
    // A changed size rebuilds the pool and drops the live particles; with the same size they carry
    // on through a replay.
    if (static_cast<int>(pool_.size()) != cap) {
        pool_.assign(static_cast<size_t>(cap), Slot{});
        count_ = 0;
    }
    if (rng_ == 0) {
        // Each emitter its own sequence, the same every run.
        static std::uint32_t next = 0;
        // The low bit is forced on because the shifts and xors in random01() would turn a zero
        // state into zero forever.
        rng_ = (++next * 2654435761u) | 1u;
    }
    emitting_ = true;
    burstDue_ = burst > 0;
    played_ = true;
    destroyAsked_ = false;
    cycleTime_ = 0;
    carry_ = 0;
}

void ParticleEmitter::stop() {
    emitting_ = false;
    burstDue_ = false;
}

float ParticleEmitter::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleEmitter::objectScale() const {
    Vec3 s = transform().lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
}

void ParticleEmitter::advance(Slot& p, float dt, const Vec3& gravityAccel) const {
    p.velocity += gravityAccel * (dt * p.scale);
    // Dividing keeps the factor above zero for a step of any length, where 1 - drag * dt could
    // reverse the velocity. With drag 4 and dt 0.5 the speed falls to a third.
    if (drag > 0) p.velocity *= 1.0f / (1.0f + drag * dt);
    p.position += p.velocity * dt;
}

void ParticleEmitter::spawn(float age, const Vec3& gravityAccel) {
    if (count_ >= static_cast<int>(pool_.size())) return;
    // The floor keeps life above zero, since collect() divides the age by it.
    float life = std::max(lifetime.at(random01()), 1e-4f);
    if (age >= life) return;  // born and gone within one step
    Slot& p = pool_[static_cast<size_t>(count_++)];

    float phi = 2 * kPi * random01();
    float cosT = 1;
    switch (shape) {
        case Shape::Cone:
            // The cosine is drawn evenly, not the angle, which spreads directions evenly over the
            // cone's solid angle instead of crowding them at the axis. At an angle of 60, cosT
            // runs from 1 down to 0.5.
            cosT = 1 - random01() * (1 - std::cos(angle * kDeg2Rad));
            break;
        case Shape::Ring:
            cosT = std::cos(angle * kDeg2Rad);
            break;
        case Shape::Sphere:
            cosT = 2 * random01() - 1;
            break;
    }
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    Vec3 dir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    Vec3 offset;
    if (radius > 0) {
        switch (shape) {
            case Shape::Cone:
                // The square root spreads starts evenly over the disc's area: a draw of 0.25 gives
                // half the radius. The sphere uses a cube root for the same reason, by volume.
                offset = Vec3{std::cos(phi), std::sin(phi), 0} * (radius * std::sqrt(random01()));
                break;
            case Shape::Ring:
                offset = Vec3{std::cos(phi), std::sin(phi), 0} * radius;
                break;
            case Shape::Sphere:
                offset = dir * (radius * std::cbrt(random01()));
                break;
        }
    }
    if (axis == Axis::Up) {
        // A quarter turn about X takes +Z to +Y.
        dir = {dir.x, dir.z, -dir.y};
        offset = {offset.x, offset.z, -offset.y};
    }
    const float s = scale_;
    const float v = speed.at(random01()) * s;
    p.life = life;
    p.age = 0;
    p.scale = s;
    if (worldSpace) {
        p.position = origin_ + rotation_ * (offset * s);
        p.velocity = rotation_ * (dir * v);
    } else {
        p.position = offset * s;
        p.velocity = dir * v;
    }
    // A particle born part-way through the step is moved on by the time since its birth, so a
    // stream does not bunch up at frame boundaries. step() has already advanced the older
    // particles, so none moves twice.
    if (age > 0) {
        p.age = age;
        advance(p, age, gravityAccel);
    }
}

// Emits the rate particles due in a span that begins `from` seconds into the step. With carry_
// 0.5, rate 10 and span 0.25 the total is 3, so three are born at 0.05, 0.15 and 0.25 after
// `from`, and carry_ returns to 0. The carry is settled before the room is checked, so particles
// that found no slot are dropped, not owed.
void ParticleEmitter::emitSpan(float from, float span, float stepEnd, const Vec3& gravityAccel) {
    if (!(rate > 0)) return;
    const float a0 = carry_;
    const double a1 = static_cast<double>(a0) + static_cast<double>(rate) * span;
    const double whole = std::floor(a1);
    carry_ = static_cast<float>(a1 - whole);
    // Only as many as there is room for: a huge rate cannot stall the frame.
    const int n = static_cast<int>(std::min(whole, static_cast<double>(pool_.size() - count_)));
    for (int j = 1; j <= n; ++j) {
        float bornAt = from + (static_cast<float>(j) - a0) / rate;
        spawn(std::max(0.0f, stepEnd - bornAt), gravityAccel);
    }
}

void ParticleEmitter::step(float dt) {
    if (!(dt > 0)) return;
    origin_ = transform().position();
    rotation_ = transform().rotation();
    scale_ = scaleWithObject ? objectScale() : 1.0f;
    const Vec3 down{0, -gravity, 0};
    // Local particles store velocity in the object's frame, so gravity is turned into that frame
    // to keep pulling down in the world.
    const Vec3 gravityAccel = worldSpace ? down : rotation_.inverse() * down;

    for (int i = 0; i < count_;) {
        Slot& p = pool_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // The last live particle fills the gap, so i stays put to process it next; pool order
            // is not kept.
            p = pool_[static_cast<size_t>(--count_)];
            continue;
        }
        advance(p, dt, gravityAccel);
        ++i;
    }

    if (emitting_) {
        if (burstDue_) {
            for (int i = 0; i < burst && count_ < capacity(); ++i) spawn(0, gravityAccel);
            burstDue_ = false;
        }
        const float cycle = loop ? std::max(duration, kShortestLoop) : duration;
        float done = 0;
        // One step may cross several cycle ends. With a looping cycle of 1 s, cycleTime_ 0.9 and
        // dt 0.25, it emits for 0.1, starts a new cycle with a burst aged 0.15, then emits for the
        // remaining 0.15.
        while (emitting_ && done < dt) {
            const float left = cycle - cycleTime_;
            const bool ends = left <= dt - done;
            const float span = ends ? std::max(left, 0.0f) : dt - done;
            emitSpan(done, span, dt, gravityAccel);
            done += span;
            cycleTime_ = ends ? cycle : cycleTime_ + span;
            if (!ends) break;
            if (loop) {
                cycleTime_ = 0;
                for (int i = 0; i < burst && count_ < capacity(); ++i) spawn(dt - done, gravityAccel);
            } else {
                emitting_ = false;
            }
        }
    }

    // played_ keeps an emitter that has not started from destroying its object, and destroyAsked_
    // limits the request to one until play() clears it.
    if (destroyWhenDone && played_ && !emitting_ && count_ == 0 && !destroyAsked_) {
        destroyAsked_ = true;
        destroy(&object());
    }
}

void ParticleEmitter::collect(std::vector<Particle>& out) const {
    const Vec3 origin = worldSpace ? Vec3{} : transform().position();
    const Quat rotation = worldSpace ? Quat{} : transform().rotation();
    for (int i = 0; i < count_; ++i) {
        const Slot& p = pool_[static_cast<size_t>(i)];
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        Particle q;
        q.position = worldSpace ? p.position : origin + rotation * p.position;
        q.size = (startSize + (endSize - startSize) * t) * p.scale;
        q.color = mix(startColor, endColor, t);
        q.additive = additive;
        out.push_back(q);
    }
}

}  // namespace colossal
