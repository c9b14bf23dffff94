#include "city/DestroyP.h"

namespace colossal {

void DestroyP::start() { destroy(&object(), value); }

COLOSSAL_REGISTER(DestroyP)

}  // namespace colossal
