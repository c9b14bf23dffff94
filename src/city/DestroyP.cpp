/*
 * Queues the object's own destruction at start, with value as delay.
 */
#include "city/DestroyP.h"

namespace colossal {

void DestroyP::start() { destroy(&object(), value); }

}  // namespace colossal
