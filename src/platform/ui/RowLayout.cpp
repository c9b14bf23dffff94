/*
 * Packs the active children that have a Rect into a row, and update repeats this only when the
 * mask of active children differs from the one arrange stored.
 */
#include "platform/ui/RowLayout.h"

#include "platform/ui/Rect.h"

namespace colossal {

uint64_t RowLayout::shownMask() const {
    uint64_t mask = 0, bit = 1;
    for (auto& c : object().children()) {
        if (c->activeSelf()) mask |= bit;
        bit <<= 1;  // past 64 children the later ones are not watched
    }
    return mask;
}

void RowLayout::update() {
    if (shownMask() != arranged_) arrange();
}

void RowLayout::arrange() {
    arranged_ = shownMask();
    float x = padding;
    bool any = false;
    for (auto& c : object().children()) {
        Rect* r = c->getComponent<Rect>();
        if (!c->activeSelf() || !r) continue;
        r->anchor = {0, 0.5f};
        r->pivot = {0, 0.5f};
        r->setPosition({x, r->position().y});
        x += r->size.x + spacing;
        any = true;
    }
    // x carries one spacing too many after the last child: two children 100 wide with the default
    // fields leave it at 232, so the width is 232 - 12 + 8 = 228.
    if (Rect* own = object().getComponent<Rect>()) own->size.x = (any ? x - spacing : x) + padding;
}

void RowLayout::describe(Describe<RowLayout>& d) {
    COLOSSAL_FIELDS(d, padding, spacing);
    COLOSSAL_RANGE(d, 0, 10000, padding, spacing);
}

}  // namespace colossal
