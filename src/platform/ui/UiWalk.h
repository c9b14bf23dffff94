#pragma once
// Layout steps shared by UiLayout and the pointer routing (engine-internal).
#include "platform/ui/UiLayout.h"

namespace colossal {

class Canvas;

// The object's Canvas when it roots a UI tree (an enabled Canvas component), else null.
Canvas* rootCanvasOf(const Object& o);
UiNode rootNode(const Canvas& canvas, Vec2 framebuffer);
UiNode childNode(const UiNode& parent, Object& child);
void fillComponents(UiNode& node);

}  // namespace colossal
