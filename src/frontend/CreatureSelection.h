#pragma once
// The selection statics of the three creature carousels: the creature to be played and the position
// the carousel opens at next. They live in the creature-kind table, so code written over the table
// and code that names the carousel class (DinoSelection::playerSelectionIndex) share one value.
#include "platform/core/Component.h"
#include "state/CreatureKind.h"

namespace colossal {

template <Kind K>
class CreatureSelection : public Component {
public:
    static inline int& playerSelectionIndex = creatureKind(K).playerSelectionIndex;
    static inline int& checkAnimal = creatureKind(K).checkAnimal;

    // A template so that each carousel class registers the statics under its own name. It reads the
    // table itself: registration runs from static initialisers, possibly before the references above.
    template <class T>
    static void describe(Describe<T>& d) {
        d.staticField("playerSelectionIndex", &creatureKind(K).playerSelectionIndex)
            .staticField("checkAnimal", &creatureKind(K).checkAnimal);
    }
};

class DinoSelection : public CreatureSelection<Kind::Dino> {};
class gorillaSelection : public CreatureSelection<Kind::Gorilla> {};
class snakeSelection : public CreatureSelection<Kind::Snake> {};

}  // namespace colossal
