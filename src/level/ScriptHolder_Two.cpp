#include "level/ScriptHolder_Two.h"

namespace colossal {}  // namespace colossal
