#include "platform/render/LayoutAudit.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Scene.h"
#include "platform/render/TextMetrics.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace colossal {
namespace {

constexpr float kSlack = 1;      // pixels a box may stray, for rounding
constexpr float kTextAir = 6;   // canvas units of room a text keeps from what it does not sit on
constexpr float kSolid = 0.98f;  // a picture at least this opaque hides what lies under it

struct Element {
    Object* object;
    ScreenRect box;
    int order;    // draw order of its node
    bool text;    // its glyphs, else its picture
    float alpha;  // the picture's opacity
};

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

ScreenRect grown(const ScreenRect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool holds(const Object* outer, const Object* o) {
    for (; o; o = o->parent())
        if (o == outer) return true;
    return false;
}

bool flagged(const Object& o, bool Rect::*flag) {
    const Rect* r = o.getComponent<Rect>();
    return r && r->*flag;
}

// An object that takes presses: an enabled pointer handler that takes them, none that refuses.
bool takesPresses(const Object& o) {
    bool take = false;
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<const PointerHandler*>(c.get());
        if (!h) continue;
        if (h->pointerRole() == PointerRole::Refuse) return false;
        take = take || h->pointerRole() == PointerRole::Take;
    }
    return take;
}

}  // namespace

std::vector<LayoutFault> auditLayout(Scene& scene, Vec2 fb, UiSystem& ui, TextMetrics& metrics) {
    std::vector<LayoutFault> faults;
    auto fault = [&](std::string what, const Object& a, const Object* b) {
        LayoutFault f{std::move(what), a.path(), b ? b->path() : ""};
        if (std::find(faults.begin(), faults.end(), f) == faults.end()) faults.push_back(std::move(f));
    };
    const ScreenRect screen{0, 0, fb.x, fb.y};
    std::vector<Element> elements;
    std::vector<std::pair<UiNode, int>> controls;
    std::vector<std::pair<UiNode, int>> modals;
    // Texts keep a little air around their glyphs: one touching a picture reads as cramped.
    const float air = kTextAir * UiLayout::canvasScale(fb, {1280, 720});
    UiDrawList texts;
    std::unordered_map<const Object*, UiNode> pictured;  // the visited nodes with a drawn picture
    int order = 0;
    UiLayout::visit(scene, fb, [&](const UiNode& n) {
        ++order;
        const bool drawn = n.image && n.image->displayColor().a > 0.01f && n.rect.w > 0 && n.rect.h > 0;
        if (drawn) pictured[n.object] = n;
        const auto p = pictured.find(n.object->parent());
        const UiNode* parent = p == pictured.end() ? nullptr : &p->second;
        if (flagged(*n.object, &Rect::modal)) modals.emplace_back(n, order);
        if (takesPresses(*n.object)) {
            controls.emplace_back(n, order);
            if (!inside(n.rect, screen)) fault("off screen", *n.object, nullptr);
        }
        if (drawn) elements.push_back({n.object, n.rect, order, false, n.image->displayColor().a});
        if (!n.text) return;
        UiNode label = n;
        label.image = nullptr;
        texts.begin();
        texts.addNode(label);
        for (const UiItem& item : texts.finish()) {
            const TextMetrics::Ink ink = metrics.measure(std::get<UiText>(item));
            if (ink.empty) continue;
            if (ink.brokenWord || !inside(ink.box, n.rect)) fault("text does not fit", *n.object, nullptr);
            // On its parent's picture or clear of it: a text across the edge reads as cut.
            if (parent && overlaps(grown(ink.box, air), parent->rect) && !inside(grown(ink.box, air), parent->rect))
                fault("text crosses its parent's edge", *n.object, parent->object);
            if (!inside(ink.box, screen)) fault("off screen", *n.object, nullptr);
            elements.push_back({n.object, ink.box, order, true, 1});
        }
    });

    // What lies whole beneath a solid picture drawn later is not seen.
    std::vector<Element> seen;
    for (const Element& e : elements)
        if (std::none_of(elements.begin(), elements.end(), [&](const Element& s) {
                return !s.text && s.alpha >= kSolid && s.order > e.order && inside(e.box, s.box);
            }))
            seen.push_back(e);
    elements.swap(seen);

    // A modal dialog covers what was drawn before it; what is drawn after it must be its own, or
    // belong to a dialog opened over it.
    auto inDialogAfter = [&](int order, const Object* o) {
        return std::any_of(modals.begin(), modals.end(),
                           [&](const auto& m) { return m.second > order && holds(m.first.object, o); });
    };
    for (auto& [m, at] : modals)
        for (const Element& e : elements)
            if (e.order > at && !holds(m.object, e.object) && !inDialogAfter(at, e.object) &&
                overlaps(e.box, m.rect))
                fault("shows through dialog", *e.object, m.object);
    // The dialog's own pictures are solid where they lie over what it covers (its backdrop may dim).
    for (auto& [m, at] : modals)
        for (const Element& d : elements) {
            if (d.text || d.alpha >= kSolid || d.object == m.object || !holds(m.object, d.object)) continue;
            for (const Element& e : elements) {
                if (e.order >= at || !overlaps(e.box, d.box)) continue;
                const ScreenRect under = intersection(e.box, d.box);
                const bool hidden = std::any_of(elements.begin(), elements.end(), [&](const Element& s) {
                    return !s.text && s.alpha >= kSolid && s.order > at && s.order < d.order &&
                           s.object != m.object && holds(m.object, s.object) && inside(under, s.box);
                });
                if (!hidden) fault("shows through dialog", *e.object, d.object);
            }
        }

    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& a = elements[i];
            const Element& b = elements[j];
            if (holds(a.object, b.object) || holds(b.object, a.object)) {
                // A see-through picture laid over its own element's text leaves a ghost of it.
                const Element& outer = holds(a.object, b.object) ? a : b;
                const Element& inner = &outer == &a ? b : a;
                if (outer.text && !inner.text && inner.object != outer.object && inner.alpha < kSolid &&
                    overlaps(outer.box, inner.box))
                    fault("text shows through", *outer.object, inner.object);
                continue;
            }
            if (flagged(*a.object, &Rect::backdrop) || flagged(*b.object, &Rect::backdrop)) continue;
            if (!overlaps(grown(a.box, a.text || b.text ? air : 0), b.box)) continue;
            if (inDialogAfter(a.order, b.object)) continue;  // a dialog over what it covers
            fault("overlap", *a.object, b.object);
        }

    const Vec2 oldScreen = ui.screenSize();
    ui.setScreenSize(static_cast<int>(fb.x), static_cast<int>(fb.y));
    for (auto& [m, at] : modals)
        for (auto& [c, cAt] : controls) {
            if (cAt > at || !overlaps(c.rect, m.rect)) continue;
            const float x0 = std::max(c.rect.x, m.rect.x), x1 = std::min(c.rect.x + c.rect.w, m.rect.x + m.rect.w);
            const float y0 = std::max(c.rect.y, m.rect.y), y1 = std::min(c.rect.y + c.rect.h, m.rect.y + m.rect.h);
            if (ui.controlAt({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}) == c.object)
                fault("takes presses under dialog", *c.object, m.object);
        }
    ui.setScreenSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
    return faults;
}

}  // namespace colossal
