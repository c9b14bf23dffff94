#pragma once
// A component the render system keeps on its list of that kind while the component is enabled, so a
// frame costs what there is to draw and never walks the scene.
#include "platform/core/Component.h"

namespace colossal {

template <class Self>
class RenderListed : public Component {
public:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    int renderSlot_ = -1;  // its place on the render system's list; -1 while off it
};

}  // namespace colossal
