/*
 * Compares the creature in view and the coins with the pair last shown, and rewrites the title and
 * caption when either differs. onEnable resets that pair and arms the offer text, which the first
 * show afterwards uses up.
 */
#include "frontend/CreatureNameplate.h"

#include "frontend/CreatureCatalogue.h"
#include "frontend/MainScene.h"
#include "platform/ui/Text.h"

namespace colossal {
namespace {

// Gives null for an unknown name, in which case update leaves both texts alone.
const CreatureKind* kindNamed(const std::string& name) {
    for (const CreatureKind& k : creatureKinds())
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace

void CreatureNameplate::onEnable() {
    // No creature sits at position -1, so the next update writes the texts even if nothing has
    // changed.
    shownPosition_ = shownCoins_ = -1;
    offerPending_ = true;
}

// Again only when the creature in view or the coins (a purchase) have changed.
void CreatureNameplate::update() {
    const CreatureKind* k = kindNamed(kind);
    if (!k) return;
    if (k->checkAnimal != shownPosition_ || MainScene::score != shownCoins_) show(k->checkAnimal, MainScene::score);
}

void CreatureNameplate::show(int p, int coins) {
    // Dereferenced unchecked: update, the only caller, has already found this kind.
    const CreatureKind& k = *kindNamed(kind);
    const bool firstView = offerPending_;
    // Spent on the first view whether or not an offer appears, so later browsing shows the
    // ordinary caption.
    offerPending_ = false;
    shownPosition_ = p;
    shownCoins_ = coins;
    if (Text* t = title.get()) t->text = p >= 0 && p < static_cast<int>(names.size()) ? names[p] : "";
    Text* c = caption.get();
    if (!c) return;
    const CatalogueEntry e = catalogueEntry(k.kind, p);
    std::string standing = e.owned ? "owned" : e.price > 0 ? std::to_string(e.price) + " coins" : "not for sale";
    if (firstView && affordable(k.kind, e, coins)) {
        c->text = "New! Your coins can buy it now: " + std::to_string(e.price);
        return;
    }
    c->text = noun + " " + std::to_string(p + 1) + " of " + std::to_string(names.size()) + "  ·  " + standing;
}

void CreatureNameplate::describe(Describe<CreatureNameplate>& d) {
    COLOSSAL_FIELDS(d, kind, names, noun, title, caption);
}

}  // namespace colossal
