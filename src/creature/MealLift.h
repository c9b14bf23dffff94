#pragma once
// A meal on its way to the mouth: a stand-in made of the victim's meshes (the victim itself
// vanishes at once, as the game's rules have it) that rises to the creature's mouth (a little above it,
// where the follow camera sees it over the head), swelling on the way so that it reads, and ends in
// a chomp there. Only the look of a meal; nothing of its rules.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class MealLift : public Component {
public:
    float seconds = 0.45f;
    Ref<Transform> mouth;
    Template ChompEffect;
    std::string chompClip;
    float chompScale = 1;

    // Builds the stand-in of `victim` at the scene's top and sends it to `mouth`.
    static MealLift* lift(Object& victim, Transform& mouth);

    void start() override;
    void update() override;
    static void describe(Describe<MealLift>& d);

private:
    void chomp();
    Vec3 bite() const;  // where the meal goes and the chomp shows

    Vec3 from_, scale0_;
    float age_ = 0;
};

}  // namespace colossal
