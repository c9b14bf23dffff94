#pragma once
// What the creature's body does to the world around it, for the eye and the ear: footsteps (a
// sound by the creature's size, a dust puff and, for the big ones, a small shake) and the moment of
// each of its three attacks (the whoosh as it swings, then the kind's effect, impact sound and shake
// where the blow lands). The animation events of the walk, run and attack states call it; it
// changes nothing of the game's rules.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class FireBreath;

class CreatureFx : public Component {
public:
    std::string stepClip;  // empty: the creature makes no footstep sound (a snake slides)
    float stepVolume = 0.6f;
    float stepShake = 0;  // strength of a footstep's shake (0..1)
    Template StepDust;
    float footSpread = 0.4f;  // metres either side of the middle, before the creature's scale

    // One entry per attack: 0 the bite or swipe ("attack"), 1 the main blow ("attack1", the attack
    // button), 2 the swing ("attack2").
    std::vector<Template> AttackEffects;
    std::vector<std::string> AttackWhooshClips, AttackImpactClips;
    std::vector<float> AttackStrength;
    std::vector<Vec3> AttackOffsets;  // where the blow lands, in the creature's own frame and units

    // Meals: the victim's stand-in rises to the mouth and is chomped there.
    Ref<Transform> mouth;
    Template ChompEffect;
    std::string chompClip;
    float mealReach = 1;  // the meal's lift and chomp size, times the mouth's height over the feet

    void Footstep();
    void AttackWhoosh(int attack);
    void AttackImpact(int attack);
    void Meal(Object& victim);

    // Where an attack lands, in the world.
    Vec3 attackPoint(int attack) const;

    static void describe(Describe<CreatureFx>& d);

private:
    bool onGround() const;

    bool leftFoot_ = false;
};

}  // namespace colossal
