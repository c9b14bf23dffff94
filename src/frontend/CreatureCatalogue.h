#pragma once
// What the carousels know of a creature: whether it is owned, and what it still costs. The dino
// catalogue has fixed prices and "SelectedHorse" keys; the gorilla and snake catalogues keep the
// price still to pay under their price keys (0: owned).
#include "state/CreatureKind.h"

namespace colossal {

struct CatalogueEntry {
    bool owned = false;
    int price = 0;  // coins still to pay; 0 when owned or not for sale
};

CatalogueEntry catalogueEntry(Kind kind, int position);
// Whether these coins buy it: a dinosaur costs its price, a gorilla or snake strictly less than
// the coins held.
bool affordable(Kind kind, const CatalogueEntry& e, int coins);

}  // namespace colossal
