#include "TestLevelSetup.h"

namespace colossal::test {}  // namespace colossal::test
