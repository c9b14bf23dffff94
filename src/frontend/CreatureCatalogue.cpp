/*
 * Works out ownership, price and affordability for the carousels, reading the prefs anew on each
 * catalogueEntry call.
 */
#include "frontend/CreatureCatalogue.h"

#include "frontend/DinoSelection.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {

CatalogueEntry catalogueEntry(Kind kind, int p) {
    if (kind == Kind::Dino) {
        const bool owned = p == 0 || prefs::get(keys::selectedHorse(p)) == 1;
        // An unowned dinosaur outside the price table gets price 0, which affordable turns down.
        const bool forSale = p >= 1 && p < static_cast<int>(kDinoPrices.size());
        return {owned, owned || !forSale ? 0 : kDinoPrices[p]};
    }
    const int stillToPay = prefs::get(kind == Kind::Gorilla ? keys::gorillaPrice(p) : keys::snakePrice(p));
    return {stillToPay == 0, stillToPay};
}

bool affordable(Kind kind, const CatalogueEntry& e, int coins) {
    if (e.owned || e.price <= 0) return false;
    // With 500 coins and a price of 500, a dinosaur can be bought but a gorilla cannot.
    return kind == Kind::Dino ? coins >= e.price : e.price < coins;
}

}  // namespace colossal
