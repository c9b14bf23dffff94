#pragma once
// The gorilla and snake carousels: the creatures of the kind on their stage, each with a price key in
// the saved progress that holds what is still to pay (0: owned). The keys are seeded once from the
// scene's price list; from then on the stored values rule and the list mirrors them. One buy control
// buys the creature in view, when its price is lower than the coins.
//
// One implementation for both, registered as gorillaSelection and snakeSelection; their differences:
//
//   aspect                        gorilla                          snake
//   price keys, seed flag         "Animal<i>", "checkLocking"      "Animal_Snake<i>", "checkLocking_Two"
//   always owned                  0, 3 and 4                       0
//   browsing shows the price box  yes                              no
//   moveCamera(int)               present                          absent
//   select with a locked one      keeps it                         falls back to creature 0
//   field names                   gorillaPrize, gorillaList, gorillaCost / snakePrize, snakeList, snakeCost
#include <string>
#include <vector>

#include "frontend/CarouselMove.h"
#include "frontend/SelectionCarousel.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace colossal {

template <Kind K>
class PricedSelection : public SelectionCarousel<K> {
public:
    static constexpr bool kGorilla = K == Kind::Gorilla;

    Ref<Object> toonCity;   // backdrop for ENV1
    Ref<Object> UrbanCity;  // backdrop for ENV2
    Ref<Object> loadingPanel;
    Ref<Object> mCam;
    std::vector<Vec3> pos;
    std::vector<StopAngles> rot;
    Ref<Text> showMesssage;  // not enough coins
    std::string buttonSound;
    Ref<Text> coinsText;
    Ref<Text> prize;                   // the price text; its parent is the price box
    std::vector<Ref<Object>> Buttons;  // 0, 3: owned-creature controls; 1, 2: locked-creature controls
    std::vector<Ref<Object>> list;     // the models, in carousel order
    int index = 0;
    std::vector<int> cost;  // the scene's prices; from the first opening on, a mirror of the price keys

    void ClickLeft();
    void ClickRight();
    void selectUnlockObject();
    void buyButton();
    void SelectButton();
    void Back();
    void moveCamera(int val) requires(K == Kind::Gorilla);
    void loadScene();
    void firtsMoveCam();

    void onEnable() override;

    template <class T>
    static void describe(Describe<T>& d) {
        COLOSSAL_FIELDS(d, toonCity, UrbanCity, loadingPanel, mCam, pos, rot, showMesssage, buttonSound,
                        coinsText);
        COLOSSAL_SOUND_CLIPS(d, buttonSound);
        d.field(kGorilla ? "gorillaPrize" : "snakePrize", &T::prize);
        COLOSSAL_FIELDS(d, Buttons);
        d.field(kGorilla ? "gorillaList" : "snakeList", &T::list);
        COLOSSAL_FIELDS(d, index);
        d.field(kGorilla ? "gorillaCost" : "snakeCost", &T::cost);
        COLOSSAL_OPS(d, ClickLeft, ClickRight, selectUnlockObject, buyButton, SelectButton, Back, loadScene,
                     firtsMoveCam);
        if constexpr (kGorilla) COLOSSAL_OPS(d, moveCamera);
        T::describeShared(d);
    }

    using SelectionCarousel<K>::playerSelectionIndex;
    using SelectionCarousel<K>::checkAnimal;

private:
    static std::string priceKey(int i);
    static bool locked(int i);
    void applyButtons(bool owned);
    void showPrice(int i);
    void showPriceBox();
    void browse(int step);
    void afterBrowse();
    void click();

    Color priceColor_{};
    bool priceColorKnown_ = false;
};

class gorillaSelection : public PricedSelection<Kind::Gorilla> {};
class snakeSelection : public PricedSelection<Kind::Snake> {};

}  // namespace colossal
