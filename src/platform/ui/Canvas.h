#pragma once
// The root of a UI tree: a reference size of 1280x720 that scales to the window (see UiLayout.h).
#include <vector>

#include "platform/core/Component.h"

namespace colossal {

class Canvas : public Component {
public:
    Vec2 referenceSize{1280, 720};
    int sortOrder = 0;  // higher draws on top and takes pointers first

    float scaleFor(Vec2 framebuffer) const;
    // Enabled canvases of every open scene, sorted by sortOrder, then by the order they were created.
    static const std::vector<Canvas*>& enabledCanvases();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    static void describe(Describe<Canvas>& d) { COLOSSAL_FIELDS(d, referenceSize, sortOrder); }

private:
    unsigned long serial_ = 0;  // creation order: scene order for the canvases of a scene file
};

}  // namespace colossal
