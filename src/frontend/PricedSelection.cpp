/*
 * Runs a carousel of priced creatures: opening brings the price list in line with the saved keys
 * and places the view, browsing moves it, and buying writes a key. Browsing settles index first,
 * and the buttons, price text and camera then follow it. checkAnimal and playerSelectionIndex are
 * statics, so the position outlives the component. onEnable must run before the rest, because
 * until then cost holds the scene's raw prices.
 */
#include "frontend/PricedSelection.h"

#include "frontend/ClickSound.h"
#include "frontend/CreatureCatalogue.h"
#include "frontend/Coins.h"
#include "frontend/MainScene.h"
#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {
const Color kPurchasedGreen{0.18f, 0.8f, 0.25f, 1};
}  // namespace

template <Kind K>
std::string PricedSelection<K>::priceKey(int i) {
    return kGorilla ? keys::gorillaPrice(i) : keys::snakePrice(i);
}

template <Kind K>
bool PricedSelection<K>::locked(int i) {
    return !catalogueEntry(K, i).owned;
}

template <Kind K>
void PricedSelection<K>::click() {
    playClick(*this, buttonSound);
}

template <Kind K>
void PricedSelection<K>::applyButtons(bool owned) {
    // One comparison serves both groups: with owned true, buttons 0 and 3 get true and 1 and 2 get
    // false; with owned false, button 1 gives false == false and is shown.
    for (int i = 0; i < 4; ++i) setShownAt(*this, Buttons, i, (i == 0 || i == 3) == owned);
}

// A price shown after a purchase is drawn in the text's own colour again, not in the purchase green.
template <Kind K>
void PricedSelection<K>::showPrice(int i) {
    if (!prize) return;
    if (i < 0 || i >= static_cast<int>(cost.size())) return this->warnIndex(&cost, i);
    // Captured once, before buyButton first turns the text green; taken later, the green would
    // pass for the text's own colour.
    if (!priceColorKnown_) {
        priceColor_ = prize->color;
        priceColorKnown_ = true;
    }
    prize->text = std::to_string(cost[i]);
    prize->color = priceColor_;
}

template <Kind K>
void PricedSelection<K>::showPriceBox() {
    if (prize && prize->object().parent()) prize->object().parent()->setActive(true);
}

template <Kind K>
void PricedSelection<K>::onEnable() {
    showChosenCity(toonCity, UrbanCity);
    index = 0;
    playerSelectionIndex = 0;
    setShown(showMesssage, false);
    setShownAt(*this, list, 0, true);
    showPrice(0);
    refreshCoins(coinsText);
    const char* seedFlag = kGorilla ? keys::kCheckLocking : keys::kCheckLockingTwo;
    const int n = static_cast<int>(cost.size());
    // Seeding at each opening would undo purchases: a creature priced 300 and bought down to 0
    // would cost 300 again once the scene is reloaded.
    if (prefs::get(seedFlag) == 0)
        for (int i = 0; i < n; ++i) prefs::set(priceKey(i), cost[i]);
    // Comes after the seeding, which may just have stored scene prices under these keys, and
    // before the loop that copies the keys into cost.
    if constexpr (kGorilla) {
        prefs::set(keys::gorillaPrice(3), 0);
        prefs::set(keys::gorillaPrice(4), 0);
    }
    for (int i = 0; i < n; ++i) {
        const int stored = prefs::get(priceKey(i));
        if (stored != cost[i]) cost[i] = stored;
    }
    prefs::set(seedFlag, 1);
    prefs::set(priceKey(0), 0);
    // Runs last because it shows a price from cost, and it replaces the provisional index 0 with
    // the remembered position.
    firtsMoveCam();
}

// Changes no model: model 0 stays shown and the one at checkAnimal keeps its state from the scene.
template <Kind K>
void PricedSelection<K>::firtsMoveCam() {
    index = this->openingPosition(static_cast<int>(list.size()));
    applyButtons(!locked(index));
    showPrice(index);
    playerSelectionIndex = index;
    moveToStop(*this, mCam.get(), pos, rot, index);
}

// Steps shared by browsing and jumping: buttons, price, both statics and the camera follow `index`,
// owned or locked.
template <Kind K>
void PricedSelection<K>::afterBrowse() {
    applyButtons(!locked(index));
    showPrice(index);
    checkAnimal = index;
    playerSelectionIndex = index;
    moveToStop(*this, mCam.get(), pos, rot, index);
}

template <Kind K>
void PricedSelection<K>::browse(int step) {
    if constexpr (kGorilla) showPriceBox();
    click();
    setShown(showMesssage, false);
    setShownAt(*this, list, index, false);
    const int n = static_cast<int>(list.size());
    // With 5 models, a step of 1 from 4 gives 5 and wraps to 0, and a step of -1 from 0 gives -1
    // and wraps to 4.
    index += step;
    if (index >= n) index = 0;
    if (index < 0) index = n - 1;
    setShownAt(*this, list, index, true);
    afterBrowse();
}

template <Kind K>
void PricedSelection<K>::ClickRight() {
    browse(1);
}

template <Kind K>
void PricedSelection<K>::ClickLeft() {
    browse(-1);
}

// The model that was in view is not hidden.
template <Kind K>
void PricedSelection<K>::moveCamera(int val) requires(K == Kind::Gorilla) {
    index = val;
    showPriceBox();
    click();
    setShown(showMesssage, false);
    setShownAt(*this, list, val, true);
    afterBrowse();
}

// The price text is left as it was, and so is the model that was in view.
template <Kind K>
void PricedSelection<K>::selectUnlockObject() {
    click();
    index = 0;
    moveToStop(*this, mCam.get(), pos, rot, 0);
    // Needs no lock test, since onEnable sets the price key of creature 0 to 0 at each opening.
    applyButtons(true);
    showPriceBox();
    setShown(showMesssage, false);
    setShownAt(*this, list, 0, true);
    checkAnimal = 0;
    playerSelectionIndex = 0;
}

// A creature costs strictly less than the coins held: with coins equal to the price the buy is refused.
template <Kind K>
void PricedSelection<K>::buyButton() {
    click();
    if (index < 0 || index >= static_cast<int>(cost.size())) return this->warnIndex(&cost, index);
    // The saved key decides, with the list entry as its fallback. With 500 coins and a price of
    // 300, the test 300 < 500 holds and 200 coins remain.
    const int stillToPay = prefs::get(priceKey(index), cost[index]);
    if (stillToPay < MainScene::score) {
        MainScene::score -= cost[index];
        showCoins(coinsText);
        prefs::set(keys::kScore, MainScene::score);
        prefs::set(priceKey(index), 0);
        applyButtons(true);
        // Takes over the 0 just stored, so another press on this creature subtracts nothing and
        // SelectButton sees a snake as paid for.
        cost[index] = prefs::get(priceKey(index));
        if (prize) {
            if (!priceColorKnown_) {
                priceColor_ = prize->color;
                priceColorKnown_ = true;
            }
            prize->text = "Purchased";
            prize->color = kPurchasedGreen;
        }
    } else {
        setShown(showMesssage, true);
    }
}

template <Kind K>
void PricedSelection<K>::SelectButton() {
    setAllShown(list, false);
    if constexpr (!kGorilla) {
        // The range test stands first so that cost[index] is read only inside the list.
        if (index >= 0 && index < static_cast<int>(cost.size()) && cost[index] >= 1) {
            index = 0;
            checkAnimal = 0;
            playerSelectionIndex = 0;
        }
    }
    setShown(loadingPanel, true);
    click();
}

template <Kind K>
void PricedSelection<K>::Back() {
    click();
    prefs::set(creatureKind(K).modeKey, 0);
}

template <Kind K>
void PricedSelection<K>::loadScene() {
    // Differs from the inherited LoadScene by more than the case of one letter: this one requests
    // another scene directly, without a held load.
    this->engine().loadScene("Level_Selection");
}

// The members are defined in this file, so both kinds are instantiated here. The snake gets no
// moveCamera, as its kind fails the requires clause.
template class PricedSelection<Kind::Gorilla>;
template class PricedSelection<Kind::Snake>;

}  // namespace colossal
