#include "state/Globalscript.h"

namespace colossal {}  // namespace colossal
