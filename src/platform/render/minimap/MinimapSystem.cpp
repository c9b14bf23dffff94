#include "platform/render/minimap/MinimapSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/minimap/MinimapController.h"
#include "platform/render/minimap/MinimapMarker.h"

namespace colossal {
void MinimapSystem::endFrame() {
    if (!holes_) return;
    size_t w = 0;
    for (MinimapMarker* m : markers_) {
        if (!m) continue;
        m->systemSlot_ = static_cast<int>(w);
        markers_[w++] = m;
    }
    markers_.resize(w);
    holes_ = false;
}

void MinimapSystem::sceneOpened(Scene& scene) {
    // Whatever was switched on before this system was added.
    std::vector<MinimapMarker*> found;
    scene.root().getComponentsInChildren(found);
    for (MinimapMarker* m : found)
        if (m->isActiveAndEnabled()) add(*m);
    std::vector<MinimapController*> maps;
    scene.root().getComponentsInChildren(maps);
    for (MinimapController* c : maps)
        if (c->isActiveAndEnabled()) add(*c);
}

void MinimapSystem::sceneClosing(Scene&) {
    for (MinimapMarker* m : markers_)
        if (m) m->systemSlot_ = -1;
    markers_.clear();
    holes_ = false;
    controllers_.clear();
}

MinimapController* MinimapSystem::controller() const {
    return controllers_.empty() ? nullptr : controllers_.back();
}

void MinimapSystem::add(MinimapMarker& m) {
    if (m.systemSlot_ >= 0) return;
    m.systemSlot_ = static_cast<int>(markers_.size());
    markers_.push_back(&m);
}

void MinimapSystem::remove(MinimapMarker& m) {
    int s = m.systemSlot_;
    if (s >= 0 && s < static_cast<int>(markers_.size()) && markers_[s] == &m) {
        markers_[s] = nullptr;
        holes_ = true;
    }
    m.systemSlot_ = -1;
}

void MinimapSystem::add(MinimapController& c) {
    remove(c);
    controllers_.push_back(&c);
}

void MinimapSystem::remove(MinimapController& c) {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), &c), controllers_.end());
}

}  // namespace colossal
