#include "level/ScriptHolder_Three.h"

namespace colossal {

COLOSSAL_REGISTER(ScriptHolder_Three)

}  // namespace colossal
