#pragma once
// A data-driven particle emitter: fire, smoke, explosions, dust, stars. Each emission cycle lasts
// `duration` seconds: it starts with `burst` particles at once, then emits `rate` a second; a looping
// emitter starts the next cycle right away. Particles leave in a cone about the object's +Z (or a
// ring at exactly `angle` from it, or every way for "sphere"; `axis` "up" uses the object's +Y
// instead, so an effect spawned with any heading still rises), fall with `gravity` (negative rises),
// slow with `drag`, and fade from the start to the end size and colour over their lifetime.
//
// Simulated by the ParticleSystem on game time (a time scale of 0 freezes them) in a pool of
// `maxParticles` allocated when the emitter plays; when the pool is full new particles are dropped.
// Hiding the object clears its particles. With `destroyWhenDone` the object destroys itself once the
// emitter has played, stopped emitting (a non-looping cycle ended, or Stop) and its last particle died.
// Sizes, speeds, the spawn radius and gravity follow the object's world scale when `scaleWithObject`.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/particles/FloatRange.h"

namespace colossal {

class ParticleSystem;
template <class T>
class ComponentSystem;

class ParticleEmitter : public Component {
public:
    static constexpr int kMaxParticles = 20000;  // the largest pool an emitter allocates

    enum class Shape { Cone, Ring, Sphere };
    enum class Axis { Forward, Up };

    bool playOnEnable = true;
    bool loop = true;
    float duration = 1;  // seconds of one emission cycle
    float rate = 10;     // particles per second during a cycle
    int burst = 0;       // particles at the start of each cycle
    FloatRange lifetime{1, 1};
    FloatRange speed{1, 1};
    Shape shape = Shape::Cone;
    Axis axis = Axis::Forward;
    float angle = 25;   // degrees from +Z: half the cone, or the ring's tilt (90: flat)
    float radius = 0;   // particles start this far from the object at most (on the edge for a ring)
    float gravity = 0;  // world units/s² downward
    float drag = 0;     // per second: the share of speed lost, roughly
    float startSize = 0.5f, endSize = 0.5f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    bool worldSpace = true;  // false: particles move with the object
    bool scaleWithObject = true;
    int maxParticles = 100;
    bool destroyWhenDone = false;
    bool additive = false;  // adds its light to what is behind (flames, sparks) instead of covering it

    void play();  // a new cycle from the start (burst included); live particles stay
    void stop();  // no more emission; live particles run out
    bool isPlaying() const { return emitting_ || count_ > 0; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return count_; }
    int capacity() const { return static_cast<int>(pool_.size()); }
    // Appends the live particles in world space, sized and coloured for their age.
    void collect(std::vector<Particle>& out) const;

    std::string shapeName() const;
    void setShape(const std::string& name);  // "cone", "ring", "sphere"; throws DataError
    std::string axisName() const { return axis == Axis::Up ? "up" : "forward"; }
    void setAxis(const std::string& name);  // "forward" (+Z), "up" (+Y); throws DataError

    void onEnable() override;
    void onDisable() override;

    static void describe(Describe<ParticleEmitter>& d) {
        // Counts, sizes and durations have ranges: 4294967296 particles or a burst of 2147483647 are refused.
        COLOSSAL_FIELDS(d, playOnEnable, loop);
        COLOSSAL_FIELD_IN(d, duration, 0, 3600);
        COLOSSAL_FIELD_IN(d, rate, 0, 10000);
        COLOSSAL_FIELD_IN(d, burst, 0, kMaxParticles);
        COLOSSAL_FIELD_IN(d, lifetime, 0, 600);
        COLOSSAL_FIELD_IN(d, speed, -1000, 1000);
        d.property("shape", &ParticleEmitter::shapeName, &ParticleEmitter::setShape)
            .property("axis", &ParticleEmitter::axisName, &ParticleEmitter::setAxis);
        COLOSSAL_FIELD_IN(d, angle, 0, 180);
        COLOSSAL_FIELD_IN(d, radius, 0, 1000);
        COLOSSAL_FIELDS(d, gravity);
        COLOSSAL_FIELD_IN(d, drag, 0, 100);
        COLOSSAL_FIELD_IN(d, startSize, 0, 1000);
        COLOSSAL_FIELD_IN(d, endSize, 0, 1000);
        COLOSSAL_FIELDS(d, startColor, endColor, worldSpace, scaleWithObject);
        COLOSSAL_FIELD_IN(d, maxParticles, 0, kMaxParticles);
        COLOSSAL_FIELDS(d, destroyWhenDone, additive);
        d.readOnly("isPlaying", &ParticleEmitter::isPlaying)
            .readOnly("particleCount", &ParticleEmitter::particleCount)
            .op("Play", &ParticleEmitter::play)
            .op("Stop", &ParticleEmitter::stop);
    }

private:
    friend class ParticleSystem;
    friend class ComponentSystem<ParticleEmitter>;

    struct Slot {
        Vec3 position;  // world, or the object's frame when !worldSpace
        Vec3 velocity;
        float age = 0, life = 1;
        float scale = 1;
    };

    void step(float dt);  // by the ParticleSystem
    void emitSpan(float from, float span, float stepEnd, const Vec3& gravityAccel);
    void spawn(float age, const Vec3& gravityAccel);
    void advance(Slot& p, float dt, const Vec3& gravityAccel) const;
    float random01();
    float objectScale() const;
    ParticleSystem* system() const;

    std::vector<Slot> pool_;  // sized once per play; the first count_ are alive
    int count_ = 0;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool played_ = false;
    bool destroyAsked_ = false;
    float cycleTime_ = 0;
    float carry_ = 0;  // fraction of the next rate particle already accumulated
    std::uint32_t rng_ = 0;
    // Emission frame for this step, taken once.
    Vec3 origin_;
    Quat rotation_;
    float scale_ = 1;
    int systemSlot_ = -1;
};

}  // namespace colossal
