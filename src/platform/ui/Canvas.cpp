#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ui/UiLayout.h"

namespace colossal {
namespace {
std::vector<Canvas*>& enabledList() {
    static std::vector<Canvas*> list;
    return list;
}
unsigned long g_serial = 0;
}  // namespace

float Canvas::scaleFor(Vec2 fb) const { return UiLayout::canvasScale(fb, referenceSize); }

const std::vector<Canvas*>& Canvas::enabledCanvases() {
    // sortOrder is a public field that may change at any time; the list is short.
    auto& l = enabledList();
    auto before = [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial_ < b->serial_;
    };
    if (!std::is_sorted(l.begin(), l.end(), before)) std::sort(l.begin(), l.end(), before);
    return l;
}

void Canvas::awake() { serial_ = ++g_serial; }

void Canvas::onEnable() { enabledList().push_back(this); }

void Canvas::onDisable() { std::erase(enabledList(), this); }

}  // namespace colossal
