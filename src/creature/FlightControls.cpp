/*
 * Swaps the two controls by the creature's flying state, read anew each frame and written only on
 * a change; start decides once whether the swap runs at all.
 */
#include "creature/FlightControls.h"

#include "creature/DinoController.h"

namespace colossal {

void FlightControls::start() {
    Object* f = fly.get();
    allowed_ = f && f->activeSelf();
    if (Object* l = land.get()) l->setActive(false);
}

void FlightControls::update() {
    if (!allowed_) return;
    DinoController* c = DinoController::instance.get();
    // Without a controller this is false, so Fly is shown.
    const bool flying = c && c->movement.flying();
    if (Object* f = fly.get(); f && f->activeSelf() == flying) f->setActive(!flying);
    if (Object* l = land.get(); l && l->activeSelf() != flying) l->setActive(flying);
}

void FlightControls::describe(Describe<FlightControls>& d) { COLOSSAL_FIELDS(d, fly, land); }

}  // namespace colossal
