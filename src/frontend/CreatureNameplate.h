#pragma once
// The carousel's title line names the creature in view and its subtitle says where it stands:
// owned, its price, or not for sale. Opened straight at a creature the coins can now buy (the level
// outcome's offer), the subtitle says so.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Text;

class CreatureNameplate : public Component {
public:
    std::string kind;                // "dino", "gorilla" or "snake"
    std::vector<std::string> names;  // in carousel order
    std::string noun;                // "Dinosaur": "Dinosaur 2 of 12"
    Ref<Text> title;
    Ref<Text> caption;

    void onEnable() override;
    void update() override;
    static void describe(Describe<CreatureNameplate>& d);

private:
    void show(int position, int coins);
    int shownPosition_ = -1;
    int shownCoins_ = -1;
    bool offerPending_ = false;  // the first view of this opening may be an offer
};

}  // namespace colossal
