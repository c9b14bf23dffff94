#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiWalk.h"
#include "platform/window/PlatformEvent.h"

namespace colossal {
namespace {

enum class ControlState { None, Take, Refuse };

// One enabled handler that refuses outweighs others that take; disabled handlers do not count, so
// an object with only those is no control.
ControlState controlState(const Object& o) {
    bool take = false;
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<const PointerHandler*>(c.get());
        if (!h) continue;
        PointerRole r = h->pointerRole();
        if (r == PointerRole::Refuse) return ControlState::Refuse;
        take = take || r == PointerRole::Take;
    }
    return take ? ControlState::Take : ControlState::None;
}

using HandlerFn = void (PointerHandler::*)(const PointerEvent&);

// Every enabled handler of the object, in component order. A handler may change the scene, so each
// is looked at again just before its call.
void dispatch(Object& o, HandlerFn fn, const PointerEvent& e) {
    // The list is a snapshot, since a handler may add or remove components during the loop. The
    // raw handler pointer is used only while its Ref still resolves.
    struct Entry {
        Ref<Component> component;
        PointerHandler* handler;
    };
    std::vector<Entry> handlers;
    for (auto& c : o.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
            handlers.push_back({Ref<Component>(c.get()), h});
    for (auto& h : handlers)
        if (Component* c = h.component.get(); c && c->isActiveAndEnabled()) (h.handler->*fn)(e);
}

struct HitSearch {
    Vec2 point;
    Object* best = nullptr;
};

// Draw order, later on top: the last element under the point decides.
void hitTree(const UiNode& node, Object* owner, ControlState ownerState, HitSearch& hit) {
    ControlState s = controlState(*node.object);
    bool inside = node.rect.contains(hit.point);
    if (s != ControlState::None) {
        // The nearest control owns the images below it, even when it refuses: an image inside a
        // refusing button nested in a taking one does not press the outer button.
        owner = node.object;
        ownerState = s;
        // A refusing control leaves best untouched, which is how the press falls through to what
        // was found earlier.
        if (inside && s == ControlState::Take) hit.best = owner;
    } else if (inside) {
        Image* img = node.object->getComponent<Image>();
        if (img && img->isActiveAndEnabled() && img->raycastTarget) {
            if (!owner)
                hit.best = nullptr;  // a panel covers what lies beneath
            else if (ownerState == ControlState::Take)
                hit.best = owner;
        }
    }
    // Children are searched even when the point is outside this rect, as they may extend beyond
    // it.
    for (auto& ch : node.object->children()) {
        Object& c = *ch;
        if (!c.activeInHierarchy() || rootCanvasOf(c)) continue;
        hitTree(childNode(node, c), owner, ownerState, hit);
    }
}

Vec2 centreOf(const Object& o, Vec2 screen) { return UiLayout::screenRect(o, screen).center(); }

}  // namespace

// ---------------------------------------------------------------- the console's controls

bool UiSystem::check(Object& control, bool releasing, std::string* why) const {
    auto fail = [&](const std::string& reason) {
        if (why) *why = control.path() + " " + reason;
        return false;
    };
    if (!control.activeInHierarchy()) return fail("is inactive");
    ControlState s = controlState(control);
    if (s == ControlState::None) return fail("has no enabled Button or other control");
    // A control that began refusing while the console held it can still be released; otherwise the
    // press could not be ended from the console.
    if (s == ControlState::Refuse && !(releasing && heldBy(kConsolePointer) == &control))
        return fail("is not interactable");
    return true;
}

bool UiSystem::press(Object& control, std::string* why) {
    if (!check(control, false, why)) return false;
    queued_.push_back({Op::Down, Ref<Object>(&control)});
    return true;
}

bool UiSystem::release(Object& control, std::string* why) {
    if (!check(control, true, why)) return false;
    queued_.push_back({Op::Up, Ref<Object>(&control)});
    return true;
}

bool UiSystem::click(Object& control, std::string* why) {
    if (!check(control, false, why)) return false;
    queued_.push_back({Op::Down, Ref<Object>(&control)});
    queued_.push_back({Op::Up, Ref<Object>(&control)});
    return true;
}

void UiSystem::input() {
    std::vector<Queued> ops;
    // Swapping first means that requests made by handlers during this loop wait for the next input
    // call.
    ops.swap(queued_);
    for (auto& q : ops) {
        Object* o = q.control.get();
        if (!o || !o->activeInHierarchy()) continue;  // gone or hidden since it was asked for
        Vec2 at = centreOf(*o, screen_);
        if (q.op == Op::Down) {
            // The control was checked when the request was queued, but may have started refusing
            // since.
            if (controlState(*o) != ControlState::Take) continue;
            endLostPress(kConsolePointer, at);
            deliverDown(kConsolePointer, *o, at);
            continue;
        }
        Capture* cap = captureOf(kConsolePointer);
        if (cap && cap->control.get() == o) {
            // The capture is copied and erased before any handler runs: a handler may press again,
            // which changes captures_ and would leave cap dangling.
            Capture c = *cap;
            std::erase_if(captures_, [](const Capture& x) { return x.pointer == kConsolePointer; });
            deliverUp(c, at, true);
        } else {
            // With no matching capture the handlers get a plain pointerUp, without a click.
            dispatch(*o, &PointerHandler::pointerUp, {kConsolePointer, at, at, screen_});
        }
    }
}

// ---------------------------------------------------------------- real pointers

void UiSystem::pointerDown(int64_t pointerId, Vec2 position) {
    endLostPress(pointerId, position);
    if (Object* o = controlAt(position)) deliverDown(pointerId, *o, position);
}

// A pointer pressing again while it still holds a control: that press's release was lost (or its
// control went away with it), so it ends there, without a click.
void UiSystem::endLostPress(int64_t pointerId, Vec2 position) {
    Capture* old = captureOf(pointerId);
    if (!old) return;
    Capture c = *old;
    std::erase_if(captures_, [&](const Capture& x) { return x.pointer == pointerId; });
    deliverUp(c, position, false);
}

void UiSystem::pointerMove(int64_t pointerId, Vec2 position) {
    Capture* cap = captureOf(pointerId);
    if (!cap) return;
    Object* o = cap->control.get();
    if (o) dispatch(*o, &PointerHandler::pointerDrag, {pointerId, position, cap->pressPosition, screen_});
}

void UiSystem::pointerUp(int64_t pointerId, Vec2 position) {
    Capture* cap = captureOf(pointerId);
    if (!cap) return;
    Capture c = *cap;
    std::erase_if(captures_, [&](const Capture& x) { return x.pointer == pointerId; });
    Object* o = c.control.get();
    // controlAt is evaluated before the pointerUp handlers run, so a control that moves or hides
    // itself on release can still count as hit.
    if (o) deliverUp(c, position, controlAt(position) == o);
}

UiSystem::StandIn UiSystem::pressFor(int64_t pointerId, const std::function<bool(const Object&)>& accepts) {
    Engine* engine = Engine::current();
    Scene* scene = engine ? engine->scene() : nullptr;
    if (!scene) return StandIn::NoControl;
    std::vector<Object*> shown;  // draw order: the last is on top
    UiLayout::visit(*scene, screen_, [&](const UiNode& n) {
        if (accepts(*n.object)) shown.push_back(n.object);
    });
    // Topmost first; a candidate that is covered at its centre is passed over and the next one
    // below is tried.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Vec2 at = centreOf(**it, screen_);
        if (controlAt(at) != *it) continue;
        // Does nothing when this pointer holds no control, so the pointer starts the new press
        // without an old capture.
        pointerUp(pointerId, at);  // a press of this stand-in that was never let go
        deliverDown(pointerId, **it, at);
        return StandIn::Pressed;
    }
    return shown.empty() ? StandIn::NoControl : StandIn::Blocked;
}

void UiSystem::releasePointer(int64_t pointerId) {
    Capture* cap = captureOf(pointerId);
    if (!cap) return;
    Object* o = cap->control.get();
    // If the control is gone, the press position merely serves to let pointerUp drop the capture.
    pointerUp(pointerId, o ? centreOf(*o, screen_) : cap->pressPosition);
}

void UiSystem::handle(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    // Window y runs downwards: on a 720 high screen, an event at y 100 becomes 620.
    Vec2 p{e.x, screen_.y - e.y};
    switch (e.type) {
        case T::PointerDown:
            pointerDown(e.pointerId, p);
            break;
        case T::PointerMove:
            pointerMove(e.pointerId, p);
            break;
        case T::PointerUp:
            pointerUp(e.pointerId, p);
            break;
        case T::Resized:
            setScreenSize(e.width, e.height);
            break;
        default:
            break;
    }
}

void UiSystem::setScreenSize(int width, int height) {
    // A size with a zero or negative side is ignored, so layout keeps the last usable one.
    if (width > 0 && height > 0) screen_ = {static_cast<float>(width), static_cast<float>(height)};
}

Object* UiSystem::controlAt(Vec2 position) const {
    Engine* engine = Engine::current();
    Scene* scene = engine ? engine->scene() : nullptr;
    if (!scene) return nullptr;
    // One result is shared by the canvases, so a later canvas can replace an earlier hit, or clear
    // it with a panel.
    HitSearch hit{position};
    const auto& canvases = Canvas::enabledCanvases();
    for (Canvas* c : canvases)
        if (c->object().scene() == scene && c->isActiveAndEnabled())
            hitTree(rootNode(*c, screen_), nullptr, ControlState::None, hit);
    return hit.best;
}

Object* UiSystem::heldBy(int64_t pointerId) const {
    // A capture whose control has been destroyed also reads as null here, although the entry stays
    // until the pointer is released or presses again.
    for (auto& c : captures_)
        if (c.pointer == pointerId) return c.control.get();
    return nullptr;
}

// The result points into captures_ and is valid only until that vector changes, so callers copy
// the entry before erasing it.
UiSystem::Capture* UiSystem::captureOf(int64_t pointerId) {
    for (auto& c : captures_)
        if (c.pointer == pointerId) return &c;
    return nullptr;
}

void UiSystem::deliverDown(int64_t pointerId, Object& control, Vec2 position) {
    // Recorded before the dispatch, so heldBy already names the control inside its pointerDown
    // handlers.
    captures_.push_back({pointerId, Ref<Object>(&control), position});
    dispatch(control, &PointerHandler::pointerDown, {pointerId, position, position, screen_});
}

void UiSystem::deliverUp(Capture c, Vec2 position, bool overSame) {
    Object* o = c.control.get();
    if (!o) return;
    PointerEvent e{c.pointer, position, c.pressPosition, screen_};
    dispatch(*o, &PointerHandler::pointerUp, e);
    // Looked at again because the pointerUp handlers may have destroyed or disabled the control;
    // the click is then dropped.
    if (overSame && c.control && controlState(*o) == ControlState::Take)
        dispatch(*o, &PointerHandler::pointerClick, e);
}

}  // namespace colossal
