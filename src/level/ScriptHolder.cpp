#include "level/ScriptHolder.h"

namespace colossal {}  // namespace colossal
