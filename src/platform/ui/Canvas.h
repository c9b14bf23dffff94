#pragma once
// The root of a UI tree: a reference size of 1280x720 that scales to the window.
#include "platform/core/Component.h"

namespace colossal {

class Canvas : public Component {
public:
    Vec2 referenceSize{1280, 720};
    int sortOrder = 0;  // higher draws on top and takes pointers first
    static void describe(Describe<Canvas>& d) {
        d.field("referenceSize", &Canvas::referenceSize).field("sortOrder", &Canvas::sortOrder);
    }
};

}  // namespace colossal
