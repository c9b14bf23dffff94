#pragma once
// The on-screen flight controls: "Fly" while the creature walks, "Land" in its place once it has taken
// off. Where the city keeps the creature's height (no Fly control shown at the start), neither shows.
#include "platform/core/Component.h"

namespace colossal {

class FlightControls : public Component {
public:
    Ref<Object> fly;
    Ref<Object> land;

    void start() override;
    void update() override;
    static void describe(Describe<FlightControls>& d);

private:
    bool allowed_ = false;
};

}  // namespace colossal
