/*
 * Exposes the x and y of the transform's local position as the element's offset, storing no copy.
 */
#include "platform/ui/Rect.h"

namespace colossal {

Vec2 Rect::position() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void Rect::setPosition(Vec2 p) {
    // Read first so that z survives the write.
    Vec3 cur = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, cur.z});
}

void Rect::describe(Describe<Rect>& d) {
    COLOSSAL_FIELDS(d, anchor, pivot, size, stretch, backdrop, modal);
    d.property("position", &Rect::position, &Rect::setPosition);
}

}  // namespace colossal
