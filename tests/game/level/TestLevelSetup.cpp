#include "TestLevelSetup.h"

namespace colossal::test {

COLOSSAL_REGISTER(TestLevelSetup)

}  // namespace colossal::test
