#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace colossal {

COLOSSAL_REGISTER(MeshRenderer)
COLOSSAL_REGISTER(Camera)
COLOSSAL_REGISTER(Light)

}  // namespace colossal
