#pragma once
// Shows the way to the objective once the level has started (Challenge mode only): the objective's
// things still to do (the animals or people still to eat, the radiation-signal buses and buildings
// still standing) get a marker on the minimap, and while the nearest is out of view an arrow at the
// screen's top edge, under the energy bar, turns to point the way to it and gives its distance.
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class MinimapMarker;
struct ObjectiveRow;
class Text;

class ObjectiveGuide : public Component {
public:
    Ref<Object> animals;                // the walkers' groups: Animals/AnimalNN/<walker>
    Ref<Object> people;                 // People/PersonNN/<walker>
    std::vector<Ref<Object>> leveling;  // the radiation-signal groups (the shown one holds the targets)
    Ref<Object> arrow;                  // the pointer, a HUD element
    Ref<Transform> arrowIcon;           // the part of it that turns towards the thing
    Ref<Text> distanceText;
    Color markerColor{1, 0.3f, 0.2f, 1};
    float markerSize = 0.09f;

    // The objective's things marked now, and the one the arrow points to (null when it is hidden).
    int markedCount() const;
    Ref<Object> pointedAt() const { return pointed_; }

    void update() override;
    static void describe(Describe<ObjectiveGuide>& d);

private:
    enum Kind { Animal, Person, Bus, Building, Kinds };
    struct Thing {
        Ref<Object> object;
        Ref<MinimapMarker> marker;
        Kind kind;
        float distance = -1;  // from the creature this frame; -1 while it is not wanted
    };
    void gather();
    bool wanted(Kind kind) const;
    bool standing(const Thing& t) const;
    void pointTo(const Thing* nearest, float distance);

    std::vector<Thing> things_;
    const ObjectiveRow* row_ = nullptr;  // the level's objective, read at START (null: none to show)
    bool gathered_ = false;
    Ref<Object> pointed_;
};

}  // namespace colossal
