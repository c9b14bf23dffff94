/*
 * Computes screen rects by walking down from a canvas, turning each parent's node into its child's
 * with childNode. visit does this for the whole scene and hands out each node before its children,
 * while layout climbs from one element to its canvas and computes only the nodes on that path.
 * Nothing is cached, so a result holds only until a transform, a Rect or the framebuffer size
 * changes. localPositionFor runs the last step backwards.
 */
#include "platform/ui/UiLayout.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWalk.h"

namespace colossal {
namespace {

// Degrees in -180..180.
float signedAngle(float deg) {
    // fmod keeps the sign of its input, so both ends need folding: 350 becomes -10 and -190
    // becomes 170.
    deg = std::fmod(deg, 360.0f);
    if (deg > 180) deg -= 360;
    if (deg < -180) deg += 360;
    return deg;
}

template <class T>
T* enabledComponent(const Object& o) {
    T* c = o.getComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// The point of the parent's rect that the element's offset is measured from.
Vec2 referencePoint(const UiNode& parent, const Rect* r) {
    if (!r) return parent.rect.center();  // no Rect: fills the parent
    // A stretched element is placed by its pivot within the parent, so its anchor has no effect.
    return parent.rect.at(r->stretch ? r->pivot : r->anchor);
}

}  // namespace

Canvas* rootCanvasOf(const Object& o) {
    Canvas* c = o.getComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

UiNode rootNode(const Canvas& canvas, Vec2 fb) {
    UiNode n;
    n.object = &canvas.object();
    n.canvas = &canvas;
    n.rect = {0, 0, fb.x, fb.y};
    float k = canvas.scaleFor(fb);
    n.scale = {k, k};
    return n;
}

UiNode childNode(const UiNode& parent, Object& child) {
    const Rect* r = child.getComponent<Rect>();
    const Transform& t = child.transform();
    Vec3 lp = t.localPosition(), ls = t.localScale();
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    Vec2 pivotPoint = referencePoint(parent, r) + Vec2{lp.x * parent.scale.x, lp.y * parent.scale.y};
    Vec2 size;
    if (!r) {
        size = {parent.rect.w, parent.rect.h};
    } else if (r->stretch) {
        // When stretching, size is a difference from the parent's: with a parent 800 pixels wide
        // and a scale of 2, a size.x of -40 gives 800 - 80 = 720.
        size = {parent.rect.w + r->size.x * parent.scale.x, parent.rect.h + r->size.y * parent.scale.y};
    } else {
        size = {r->size.x * parent.scale.x, r->size.y * parent.scale.y};
    }
    // Absolute values keep a mirrored element's rect positive, as contains needs.
    float sx = std::fabs(ls.x), sy = std::fabs(ls.y);
    size = {std::max(0.0f, size.x) * sx, std::max(0.0f, size.y) * sy};

    UiNode n;
    n.object = &child;
    n.canvas = parent.canvas;
    // The pivot point stays put while the size varies: pivot 0.5 at x 400 with a width of 200
    // starts the rect at 300. The rotation does not enter the rect; it is passed on as an angle
    // only.
    n.rect = {pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
    n.scale = {parent.scale.x * sx, parent.scale.y * sy};
    n.rotationDeg = signedAngle(parent.rotationDeg + t.localEulerAngles().z);
    n.depth = parent.depth + 1;
    return n;
}

void fillComponents(UiNode& n) {
    n.image = enabledComponent<Image>(*n.object);
    n.text = enabledComponent<Text>(*n.object);
}

namespace {

void visitTree(const UiNode& node, const UiLayout::Visitor& fn) {
    fn(node);
    for (auto& ch : node.object->children()) {
        Object& c = *ch;
        if (!c.activeInHierarchy() || rootCanvasOf(c)) continue;  // a nested canvas is a root of its own
        UiNode n = childNode(node, c);
        fillComponents(n);
        visitTree(n, fn);
    }
}

// Recurses up to the nearest enabled canvas, then fills the nodes on the way back down. An element
// that is itself such a canvas gets the root node, and reaching the top without one gives false.
bool layoutRec(const Object& o, Vec2 fb, UiNode* out) {
    if (Canvas* c = rootCanvasOf(o)) {
        *out = rootNode(*c, fb);
        return true;
    }
    if (!o.parent() || o.parent()->isSceneRoot()) return false;
    UiNode parent;
    if (!layoutRec(*o.parent(), fb, &parent)) return false;
    *out = childNode(parent, const_cast<Object&>(o));
    return true;
}

}  // namespace

void UiLayout::visit(Scene& scene, Vec2 fb, const Visitor& fn) {
    const auto& canvases = Canvas::enabledCanvases();
    // By index: a visitor may enable or disable a canvas.
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        // The list is not limited to one scene, and a canvas in it may have been deactivated by an
        // earlier visitor call.
        if (c->object().scene() != &scene || !c->isActiveAndEnabled()) continue;
        UiNode root = rootNode(*c, fb);
        fillComponents(root);
        visitTree(root, fn);
    }
}

bool UiLayout::layout(const Object& element, Vec2 fb, UiNode* out) {
    UiNode n;
    if (!layoutRec(element, fb, &n)) return false;
    fillComponents(n);
    if (out) *out = n;
    return true;
}

ScreenRect UiLayout::screenRect(const Object& element, Vec2 fb) {
    UiNode n;
    return layoutRec(element, fb, &n) ? n.rect : ScreenRect{};
}

Vec2 UiLayout::localPositionFor(const Object& element, Vec2 screenPoint, Vec2 fb) {
    UiNode parent;
    // Without a parent node there is nothing to convert against, so the element's present position
    // is returned and assigning it changes nothing.
    if (rootCanvasOf(element) || !element.parent() || !layoutRec(*element.parent(), fb, &parent)) {
        Vec3 p = element.transform().localPosition();
        return {p.x, p.y};
    }
    Vec2 ref = referencePoint(parent, element.getComponent<Rect>());
    Vec2 d = screenPoint - ref;
    // Inverse of the offset step in childNode: with the reference point at x 400 and a scale of 2,
    // a screen x of 500 gives 50. A zero scale yields 0 instead of a division by zero.
    return {parent.scale.x > 0 ? d.x / parent.scale.x : 0, parent.scale.y > 0 ? d.y / parent.scale.y : 0};
}

float UiLayout::canvasScale(Vec2 fb, Vec2 referenceSize) {
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    // A 1600x720 framebuffer with a 1280x720 reference gives min(1.25, 1) = 1, leaving 320 units
    // of spare width.
    return std::min(fb.x / referenceSize.x, fb.y / referenceSize.y);
}

}  // namespace colossal
