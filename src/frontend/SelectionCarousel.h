#pragma once
// What the three creature carousels share: the selection statics (the creature to be played and the
// position the carousel opens at next) and the held load of the level selection. The statics live in
// the creature-kind table, so code written over the table and code that names the carousel class
// (DinoSelection::playerSelectionIndex) share one value.
#include <memory>

#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

struct SceneLoad;

inline constexpr const char* kLevelSelectionScene = "LevelHandler";

// The carousel's backdrop is the city chosen: toonCity for ENV1, UrbanCity for ENV2 (the other hidden).
void showChosenCity(const Ref<Object>& toonCity, const Ref<Object>& UrbanCity);

template <Kind K>
class SelectionCarousel : public Component {
public:
    static inline int& playerSelectionIndex = creatureKind(K).playerSelectionIndex;
    static inline int& checkAnimal = creatureKind(K).checkAnimal;

    // The held load of "LevelHandler": a frame later it begins, and the switch is allowed once the scene
    // is ready. Bound in the scene to the control that leaves for the level selection.
    void LoadScene();

    // Each carousel class registers the statics under its own name, reading the kind's table itself
    // rather than through the references above.
    template <class T>
    static void describeShared(Describe<T>& d) {
        d.staticField("playerSelectionIndex", &creatureKind(K).playerSelectionIndex)
            .staticField("checkAnimal", &creatureKind(K).checkAnimal);
        COLOSSAL_OPS(d, LoadScene);
    }

protected:
    // Where the carousel opens: checkAnimal, or creature 0 (and checkAnimal 0) when it lies outside a
    // list of n creatures.
    static int openingPosition(int n);

private:
    Sequence loadLevelSelection();
    std::shared_ptr<SceneLoad> load_;
};

}  // namespace colossal
