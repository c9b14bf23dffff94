#include "platform/ui/Rect.h"

namespace colossal {

Vec2 Rect::position() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void Rect::setPosition(Vec2 p) {
    Vec3 cur = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, cur.z});
}

void Rect::describe(Describe<Rect>& d) {
    d.field("anchor", &Rect::anchor)
        .field("pivot", &Rect::pivot)
        .field("size", &Rect::size)
        .field("stretch", &Rect::stretch)
        .field("backdrop", &Rect::backdrop)
        .field("modal", &Rect::modal)
        .property("position", &Rect::position, &Rect::setPosition);
}

}  // namespace colossal
