#pragma once
// Keeps the live minimap markers and controllers, so drawing the map costs the markers it has and no
// walk of the scene. The renderer asks controller() for the map to draw.
#include <vector>

#include "platform/core/SlotList.h"
#include "platform/core/System.h"

namespace colossal {

class MinimapController;
class MinimapMarker;

class MinimapSystem : public System {
public:
    void endFrame() override;
    void sceneOpened(Scene& scene) override;
    void sceneClosing(Scene& scene) override;

    // The most recently enabled active controller; null when there is none.
    MinimapController* controller() const;
    // Active markers in the order they were switched on; entries may be null (left this frame).
    const std::vector<MinimapMarker*>& markers() const { return markers_.items(); }

    void add(MinimapMarker& m);
    void remove(MinimapMarker& m);
    void add(MinimapController& c);
    void remove(MinimapController& c);

private:
    static int& slotOf(MinimapMarker& m);
    SlotList<MinimapMarker> markers_{slotOf};
    std::vector<MinimapController*> controllers_;  // few: kept in enable order
};

}  // namespace colossal
