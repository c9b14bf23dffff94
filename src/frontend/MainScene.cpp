#include "frontend/MainScene.h"

namespace colossal {

COLOSSAL_REGISTER(MainScene)

}  // namespace colossal
