/*
 * Reads and lowers the fill of the HUD's energy bar; no amount is stored here, so the bar itself
 * holds the energy.
 */
#include "creature/CreatureEnergy.h"

#include "level/Game_Dailogue.h"
#include "platform/ui/Image.h"

namespace colossal {

Image* CreatureEnergy::bar() const {
    Game_Dailogue* hud = Game_Dailogue::instance.get();
    Image* b = hud ? hud->dialogue.HealthBar.get() : nullptr;
    return b;
}

// Strictly more than the cost: from 0.5 the bar pays down to 0.3, then 0.1, where the next attack
// is refused.
bool CreatureEnergy::canPay(const Image& bar) { return bar.fillAmount() > kAttackCost; }

bool CreatureEnergy::pay(Image& bar) const {
    if (canPay(bar)) {
        bar.setFillAmount(bar.fillAmount() - kAttackCost);
        return true;
    }
    showNotice(true);
    return false;
}

void CreatureEnergy::showNotice(bool shown) const {
    Game_Dailogue* hud = Game_Dailogue::instance.get();
    if (Object* notice = hud ? hud->dialogue.messageText.get() : nullptr) notice->setActive(shown);
}

}  // namespace colossal
