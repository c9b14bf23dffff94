#pragma once
// Where every UI element lands on the screen. Each Canvas is a root covering the whole framebuffer;
// its scale is min(width / referenceWidth, height / referenceHeight), so the reference canvas always
// fits whole and the spare room on the longer side goes to the canvas (corner-anchored elements stay
// in their corners). Below the root, each element is laid out in its parent's rect by its Rect; an
// object without a Rect fills its parent. Draw order: canvases by sortOrder (then scene order), and
// within a canvas depth first, parents before children, earlier siblings before later ones.
#include <functional>

#include "platform/core/Math.h"

namespace colossal {

class Canvas;
class Image;
class Object;
class Scene;
class Text;

// Framebuffer pixels, origin at the lower-left corner, y up.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // The point at fractions of the size from the lower-left corner.
    Vec2 at(Vec2 f) const { return {x + w * f.x, y + h * f.y}; }
    bool operator==(const ScreenRect&) const = default;
};

// One laid-out element, as the renderer and the pointer routing see it.
struct UiNode {
    Object* object = nullptr;
    const Canvas* canvas = nullptr;
    ScreenRect rect;
    // Framebuffer pixels per canvas unit for this element's contents (canvas scale times the scales
    // of the element and its ancestors). Font sizes and sprite borders multiply by scale.y.
    Vec2 scale{1, 1};
    float rotationDeg = 0;   // the z rotations of the element and its ancestors, counter-clockwise
    int depth = 0;           // 0: the canvas object itself
    Image* image = nullptr;  // the element's own Image and Text when they are enabled
    Text* text = nullptr;
};

class UiLayout {
public:
    using Visitor = std::function<void(const UiNode&)>;
    // Every active element of the scene's enabled canvases, in draw order (later on top).
    static void visit(Scene& scene, Vec2 framebuffer, const Visitor& fn);
    // The element's node whether or not it is active; false when it is not under a Canvas.
    static bool layout(const Object& element, Vec2 framebuffer, UiNode* out);
    // Shorthand for layout(...).rect; an empty rect when the object is not under a Canvas.
    static ScreenRect screenRect(const Object& element, Vec2 framebuffer);
    // The local position (the Rect's offset) that puts the element's pivot at a screen point.
    static Vec2 localPositionFor(const Object& element, Vec2 screenPoint, Vec2 framebuffer);
    static float canvasScale(Vec2 framebuffer, Vec2 referenceSize);
};

}  // namespace colossal
