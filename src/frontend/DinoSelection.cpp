/*
 * Shows one dino model at a time and sets the play, unlock and buy controls by whether that dino
 * is owned. Browsing runs through browseTo: ShowID wraps the position and swaps the models,
 * display sets the controls, and the camera then moves to the new stop. _currentID is the position
 * in view, while playerSelectionIndex is the chosen dino and stays behind when a locked one comes
 * into view. Leaving takes two separate operations: ButtonNexLevel puts up the loading panel, and
 * Onloading opens the next scene.
 */
#include "frontend/DinoSelection.h"

#include "frontend/ClickSound.h"
#include "frontend/Coins.h"
#include "frontend/CreatureCatalogue.h"
#include "frontend/HeldLoad.h"
#include "frontend/MainScene.h"
#include "frontend/Visibility.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {
constexpr int kLastDisplayed = 11;  // positions above get no display change
constexpr int kBuyControls = 9;     // BuyButton entries 0..8 buy dinos 1..9
}  // namespace

void DinoSelection::describe(Describe<DinoSelection>& d) {
    COLOSSAL_FIELDS(d, toonCity, UrbanCity, messageBox, amountToPurchase, totalAmount, amountBox, mCam, pos,
                    rot, buttonSound, PlayButton, PlayBigButton, SelectUnlockButton, Loading,
                    PlayerSelectionPanel, GOList, BuyButton, _currentID, scoretext);
    COLOSSAL_SOUND_CLIPS(d, buttonSound);
    COLOSSAL_OPS(d, ShowNext, ShowPrevious, selectUnlockObject, BuyPlayer, BuyPlayer2, BuyPlayer3, BuyPlayer4,
                 BuyPlayer5, BuyPlayer6, BuyPlayer7, BuyPlayer8, BuyPlayer9, ButtonNexLevel, ButtonBack,
                 moveCamera, Onloading, ShowID);
    describeShared(d);
}

void DinoSelection::awake() { playerSelectionIndex = 0; }

void DinoSelection::onEnable() {
    showChosenCity(toonCity, UrbanCity);
    _currentID = 0;
    setShown(messageBox, false);
    const int opening = openingPosition(static_cast<int>(GOList.size()));
    moveToStop(*this, mCam.get(), pos, rot, opening);
    setShown(PlayerSelectionPanel, true);
    prefs::set(keys::selectedHorse(0), 0);
    refreshCoins(scoretext);
    engine().setTimeScale(1);
    // ShowID hides just the model at _currentID, so all of them go off first; another model left
    // active would stay visible beside the opening one.
    setAllShown(GOList, false);
    ShowID(opening);
}

void DinoSelection::update() {
    InputSystem* input = engine().system<InputSystem>();
    if (!input) return;
    if (input->keyDown("right")) {
        ShowNext();
        playClick(*this, buttonSound);
    }
    if (input->keyDown("left")) {
        playClick(*this, buttonSound);
        ShowPrevious();
    }
}

bool DinoSelection::owned(int p) const { return catalogueEntry(Kind::Dino, p).owned; }

void DinoSelection::ShowID(int ID) {
    const int n = static_cast<int>(GOList.size());
    // Wraps one step past either end: with 12 models, 12 becomes 0 and -1 becomes 11. An ID above
    // the count is not wrapped.
    const int p = ID == n ? 0 : ID < 0 ? n - 1 : ID;
    setShownAt(*this, GOList, _currentID, false);
    _currentID = p;
    setShownAt(*this, GOList, p, true);
    display(p);
}

// The selected creature follows the creature in view only while it is owned.
void DinoSelection::display(int p) {
    if (p < 0 || p > kLastDisplayed) return;
    // Shows one of the entries 0..8 and hides the other eight; -1 matches none, so it hides all
    // nine.
    auto buyControls = [&](int shownEntry) {
        for (int i = 0; i < kBuyControls; ++i) setShownAt(*this, BuyButton, i, i == shownEntry);
    };
    if (owned(p)) {
        playerSelectionIndex = p;
        setShown(PlayButton, true);
        setShown(PlayBigButton, true);
        setShown(SelectUnlockButton, false);
        setShown(messageBox, false);
        buyControls(-1);
        setShown(amountBox, false);
        // Entry 9 lies outside the range buyControls covers, so it is hidden separately. Setting
        // checkAnimal here also serves onEnable, which calls ShowID without browseTo.
        if (p == 8 || p == 9) {
            setShownAt(*this, BuyButton, 9, false);
            checkAnimal = p;
        }
        return;
    }
    setShown(PlayBigButton, false);
    setShown(SelectUnlockButton, true);
    // Needs p to be at least 1, which holds while dino 0 counts as owned. The price shown comes
    // from totalAmount but buy charges kDinoPrices, so a price change must be made in both.
    if (p <= 7) {
        setShown(PlayButton, false);
        buyControls(p - 1);
        if (p - 1 < static_cast<int>(totalAmount.size()))
            setText(amountToPurchase, std::to_string(totalAmount[p - 1]));
        else
            warnIndex(&totalAmount, p - 1);
        setShown(amountBox, true);
    } else if (p <= 9) {
        buyControls(p - 1);
        setShown(amountBox, false);
    } else {
        if (p == 11) setShown(PlayButton, false);
        buyControls(-1);
        setShown(amountBox, false);
    }
}

void DinoSelection::browseTo(int id) {
    setShown(messageBox, false);
    playClick(*this, buttonSound);
    ShowID(id);
    // Reads _currentID, not id, because ShowID may have wrapped it: stepping right from 11 of 12
    // models passes 12, but the camera must go to stop 0.
    checkAnimal = _currentID;
    moveToStop(*this, mCam.get(), pos, rot, _currentID);
}

void DinoSelection::ShowNext() { browseTo(_currentID + 1); }
void DinoSelection::ShowPrevious() { browseTo(_currentID - 1); }
void DinoSelection::selectUnlockObject() { browseTo(0); }

// Exactly the price is enough. The buy controls' visibility is what keeps a dino from being bought twice.
void DinoSelection::buy(int k) {
    const int price = kDinoPrices[k];
    // The check uses the stored balance, while the subtraction below works on MainScene::score and
    // then overwrites the stored value, so the two must agree beforehand. With 3500 coins, dino 2
    // at 3000 leaves 500; with 2999 the message appears and nothing is charged.
    if (prefs::get(keys::kScore) < price) {
        setShown(messageBox, true);
        return;
    }
    playerSelectionIndex = k;
    setShown(PlayButton, true);
    setShown(PlayBigButton, true);
    setShown(SelectUnlockButton, false);
    setShown(messageBox, false);
    setShown(amountBox, false);
    setShownAt(*this, BuyButton, k - 1, false);
    prefs::set(keys::selectedHorse(k), 1);
    MainScene::score -= price;
    showCoins(scoretext);
    prefs::set(keys::kScore, MainScene::score);
}

void DinoSelection::BuyPlayer(int) { buy(1); }
void DinoSelection::BuyPlayer2(int) { buy(2); }
void DinoSelection::BuyPlayer3(int) { buy(3); }
void DinoSelection::BuyPlayer4(int) { buy(4); }
void DinoSelection::BuyPlayer5(int) { buy(5); }
void DinoSelection::BuyPlayer6(int) { buy(6); }
void DinoSelection::BuyPlayer7(int) { buy(7); }
void DinoSelection::BuyPlayer8(int) { buy(8); }
void DinoSelection::BuyPlayer9(int) { buy(9); }

void DinoSelection::ButtonNexLevel() {
    setShown(Loading, true);
    playClick(*this, buttonSound);
    setAllShown(GOList, false);
    setShown(scoretext, false);
    setShown(PlayerSelectionPanel, false);
}

void DinoSelection::ButtonBack() {
    playClick(*this, buttonSound);
    // LevelHandler_Mode shows the dino level screens while this flag is 1.
    prefs::set(keys::kDinoMode, 0);
}

void DinoSelection::moveCamera() {
    moveToStop(*this, mCam.get(), pos, rot, _currentID);
    checkAnimal = _currentID;
}

void DinoSelection::Onloading() {
    if (Scene* s = engine().scene()) loadBehindPanel(s->buildIndex + 1);
}

}  // namespace colossal
