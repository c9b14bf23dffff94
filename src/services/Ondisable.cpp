/*
 * Mirrors each enable and disable onto the linked object, inverted; an unset link does nothing.
 */
#include "services/Ondisable.h"

namespace colossal {

void Ondisable::onEnable() { show(false); }
void Ondisable::onDisable() { show(true); }

void Ondisable::show(bool visible) {
    if (gameObject) gameObject->setActive(visible);
}

}  // namespace colossal
