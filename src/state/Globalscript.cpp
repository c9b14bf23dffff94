#include "state/Globalscript.h"

namespace colossal {

COLOSSAL_REGISTER(Globalscript)

}  // namespace colossal
