#pragma once
// The creature's meals: touching a person or an animal (tagged "Male" or "Female") scores, cries out,
// refills the energy bar, counts the victim by name, grows the creature in the counting levels, runs
// the count check of the objectives and pushes the victim, which then vanishes.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

// The push given to a victim, along the creature's own axes.
enum class ForceDirection { Forward = 0, Up_Farward = 1, Up = 2 };

template <>
struct Codec<ForceDirection> {
    static Json toJson(ForceDirection f);
    // 0, 1, 2 or "Forward", "Up_Farward", "Up".
    static void fromJson(const Json& j, ForceDirection& f, ValueContext*);
};

class Attack_on_Pedestrians : public Component {
public:
    ForceDirection forcedirection = ForceDirection::Forward;
    float pushForce = 0;
    std::string checkName;  // the object eaten last
    // Matched by name against the eaten object: animals and Dinos count animals, Pedestrians people.
    std::vector<Ref<Object>> animals, Pedestrians, Dinos;

    static constexpr float kMealPoints = 5;
    static constexpr float kGrowth = 0.001f;  // per axis and meal, in the counting levels
    static constexpr float kLaterLevelRefill = 0.2f;

    void start() override;
    void onContactBegin(Object& other) override;
    void animalsDisable();

    static void describe(Describe<Attack_on_Pedestrians>& d);

private:
    // Shows the entries named as the victim, counts each into `counter` and its HUD text.
    void countMatches(const std::vector<Ref<Object>>& list, int& counter, bool animalText);
    void push(Object& victim) const;

    std::vector<Ref<Object>> mealsThisFrame_;  // kept, not freed, between frames
    long mealsFrame_ = -1;
};

}  // namespace colossal
