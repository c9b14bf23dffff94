#include "services/ButtonTweening.h"

#include "platform/tween/Tween.h"

namespace colossal {

// Hiding does nothing, so the control stays where the tween left it.
void ButtonTweening::onEnable() { Tween::moveLocalX(object(), value, 0.5f, Ease::easeOutElastic); }

}  // namespace colossal
