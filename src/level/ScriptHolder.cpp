#include "level/ScriptHolder.h"

namespace colossal {

COLOSSAL_REGISTER(ScriptHolder)

}  // namespace colossal
