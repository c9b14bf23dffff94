#pragma once
// The dino carousel of the selection scene: browse the dinosaurs on their stage (the camera flies from
// stop to stop), buy locked ones with coins at the catalogue's fixed prices, and leave for the level
// selection with the last owned dinosaur in view.
#include <array>
#include <string>
#include <vector>

#include "frontend/CarouselMove.h"
#include "frontend/SelectionCarousel.h"
#include "platform/ui/Text.h"

namespace colossal {

// Price of dino k (1..9) in coins; 0 is always owned, 10 and 11 are never for sale.
inline constexpr std::array<int, 10> kDinoPrices = {0,     500,   3000,  8000,  12000,
                                                    18000, 24000, 30000, 36000, 50000};

class DinoSelection : public SelectionCarousel<Kind::Dino> {
public:
    Ref<Object> toonCity;   // backdrop for ENV1
    Ref<Object> UrbanCity;  // backdrop for ENV2
    Ref<Text> messageBox;   // not enough coins
    Ref<Text> amountToPurchase;
    std::vector<int> totalAmount;  // displayed prices: entry k - 1 for locked dino k (1..7)
    Ref<Object> amountBox;
    Ref<Object> mCam;
    std::vector<Vec3> pos;
    std::vector<StopAngles> rot;
    std::string buttonSound;
    Ref<Object> PlayButton;
    Ref<Object> PlayBigButton;
    Ref<Object> SelectUnlockButton;
    Ref<Object> Loading;
    Ref<Object> PlayerSelectionPanel;
    std::vector<Ref<Object>> GOList;     // the models, in carousel order
    std::vector<Ref<Object>> BuyButton;  // entry k - 1 buys dino k (1..9); entry 9 is only ever hidden
    int _currentID = 0;
    Ref<Text> scoretext;

    void ShowNext();
    void ShowPrevious();
    void selectUnlockObject();
    // The argument of the buy operations has no effect.
    void BuyPlayer(int);
    void BuyPlayer2(int);
    void BuyPlayer3(int);
    void BuyPlayer4(int);
    void BuyPlayer5(int);
    void BuyPlayer6(int);
    void BuyPlayer7(int);
    void BuyPlayer8(int);
    void BuyPlayer9(int);
    void ButtonNexLevel();
    void ButtonBack();
    void moveCamera();
    void Onloading();
    void ShowID(int ID);

    void awake() override;
    void onEnable() override;
    void update() override;

    static void describe(Describe<DinoSelection>& d);

private:
    bool owned(int p) const;
    void display(int p);
    void browseTo(int id);
    void buy(int k);
};

}  // namespace colossal
