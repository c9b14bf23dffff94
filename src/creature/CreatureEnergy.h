#pragma once
// The creature's energy, as the level HUD shows it: Challenge-mode attacks pay from the HUD's energy
// bar, and an attack the bar cannot pay for shows the HUD's notice until the attack's time is over.
#include "platform/core/Component.h"

namespace colossal {

class Image;

class CreatureEnergy {
public:
    static constexpr float kAttackCost = 0.2f;  // of the bar, per Challenge-mode attack

    explicit CreatureEnergy(Component& owner) : owner_(owner) {}

    // The HUD's energy bar; null (warned once) when the level has none.
    Image* bar() const;
    // Lowers the bar by an attack's cost when it holds more than that; otherwise shows the notice.
    bool pay(Image& bar) const;
    // The bar holds more than an attack's cost.
    static bool canPay(const Image& bar);
    // Shows or hides the HUD's notice that an attack cannot be paid for (skipped without a HUD).
    void showNotice(bool shown) const;

private:
    Component& owner_;
};

}  // namespace colossal
