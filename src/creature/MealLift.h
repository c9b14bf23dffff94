#pragma once
// A meal on its way to the mouth: a stand-in made of the victim's meshes (the victim itself
// vanishes at once, as the game's rules have it) that is snatched up, swelling to a size that reads
// beside a creature many times its height, wriggling, to a point high over the mouth where the follow
// camera sees it clear of the head, and ends there in a chomp with a little shake and punch-in of the
// camera. Only the look of a meal; nothing of its rules.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class MealLift : public Component {
public:
    float seconds = 0.6f;
    Ref<Transform> mouth;
    Template ChompEffect;
    std::string chompClip;
    float reach = 5;  // metres: the mouth's height over the creature's feet; sizes the lift and the chomp
    float grow = 5;   // the stand-in's size at the top, times the victim's

    // Builds the stand-in of `victim` at the scene's top and sends it to `mouth`.
    static MealLift* lift(Object& victim, Transform& mouth);

    // Where the meal goes and the chomp shows.
    Vec3 bite() const;

    void start() override;
    void update() override;
    static void describe(Describe<MealLift>& d);

private:
    void chomp();

    Vec3 from_, scale0_;
    Quat turn0_;
    float age_ = 0;
};

}  // namespace colossal
