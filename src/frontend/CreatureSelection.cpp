/*
 * Registers the three carousel components with the platform, and nothing else.
 */
#include "frontend/CreatureSelection.h"

namespace colossal {

COLOSSAL_REGISTER(DinoSelection)
COLOSSAL_REGISTER(gorillaSelection)
COLOSSAL_REGISTER(snakeSelection)

}  // namespace colossal
