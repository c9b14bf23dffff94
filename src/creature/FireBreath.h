#pragma once
// The flame jet before the creature's mouth, on the object that is shown while fire is breathed:
// the particles and the fire's loop are its children and its own player; this component sounds
// the start and the end, finds what the flame reaches (one ray a frame along the jet), puts the
// glow there and scorches what it touches. The stream's particles stop where it lands (their speed
// follows the distance reached), so that a wall before the mouth is licked by the flame instead of
// hiding it. It changes nothing of the game's rules.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/particles/FloatRange.h"

namespace colossal {

class AudioSource;
class ParticleEmitter;

class FireBreath : public Component {
public:
    std::string startClip = "fire_start", endClip = "fire_end";
    float reach = 12;  // metres the flame reaches, before the creature's scale
    float scorchPerSecond = 0.35f;
    Ref<Transform> glow;                     // a GlowLight placed where the flame lands
    Ref<AudioSource> loopSound;              // the fire's loop, quieter away from the camera
    std::vector<Ref<ParticleEmitter>> jets;  // the stream's emitters, cut short where it lands

    // Where the flame lands this frame (its far end when it reaches nothing).
    Vec3 landing() const { return landing_; }
    Ref<Object> touching() const { return touching_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    static void describe(Describe<FireBreath>& d);

private:
    Object* creatureRoot() const;

    void fitJets(float share);

    Vec3 landing_;
    std::vector<FloatRange> jetSpeeds_;  // the jets' own speeds, for the full reach
    Ref<Object> touching_;
};

}  // namespace colossal
