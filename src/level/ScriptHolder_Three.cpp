#include "level/ScriptHolder_Three.h"

namespace colossal {}  // namespace colossal
