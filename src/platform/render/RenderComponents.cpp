#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace colossal {}  // namespace colossal
