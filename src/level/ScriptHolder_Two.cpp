#include "level/ScriptHolder_Two.h"

namespace colossal {

COLOSSAL_REGISTER(ScriptHolder_Two)

}  // namespace colossal
