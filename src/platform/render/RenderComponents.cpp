/*
 * Runs COLOSSAL_REGISTER for the six render component classes whose headers it includes; another
 * component needs both its include and its line.
 */
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GlowLight.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace colossal {

COLOSSAL_REGISTER(MeshRenderer)
COLOSSAL_REGISTER(Camera)
COLOSSAL_REGISTER(Light)
COLOSSAL_REGISTER(Environment)
COLOSSAL_REGISTER(BlobShadow)
COLOSSAL_REGISTER(GlowLight)

}  // namespace colossal
