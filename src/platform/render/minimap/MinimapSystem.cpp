/*
 * Holds pointers to the enabled markers and controllers, filled by add() and by a sweep of each
 * scene as it opens, and emptied when a scene closes. Markers sit in a slot list compacted at the
 * end of the frame; controllers sit in a plain vector whose last entry is the current one.
 */
#include "platform/render/minimap/MinimapSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/minimap/MinimapController.h"
#include "platform/render/minimap/MinimapMarker.h"

namespace colossal {
void MinimapSystem::endFrame() { markers_.compact(); }

int& MinimapSystem::slotOf(MinimapMarker& m) { return m.systemSlot_; }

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
    markers_.clear();
    controllers_.clear();
}

MinimapController* MinimapSystem::controller() const {
    return controllers_.empty() ? nullptr : controllers_.back();
}

void MinimapSystem::add(MinimapMarker& m) { markers_.add(m); }

void MinimapSystem::remove(MinimapMarker& m) { markers_.remove(m); }

void MinimapSystem::add(MinimapController& c) {
    // Removing first keeps a controller listed once and moves a repeated one to the back: adding
    // A, B, then A again leaves B, A, so A is current.
    remove(c);
    controllers_.push_back(&c);
}

void MinimapSystem::remove(MinimapController& c) {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), &c), controllers_.end());
}

}  // namespace colossal
