#pragma once
// Checks a screen as a player sees it at one window size:
// - every drawn text fits the rect it is laid out in (no line cut, no glyph outside, no word broken),
//   and lies on the screen;
// - no two drawn elements (pictures, texts) overlap unless one holds the other, or one is a declared
//   backdrop (Rect.backdrop);
// - a shown modal dialog (Rect.modal) has nothing drawn over it that is not its own, and no control
//   it covers takes a press.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace colossal {

class Scene;
class TextMetrics;
class UiSystem;

struct LayoutFault {
    std::string what;    // "text does not fit", "off screen", "overlap", "shows through dialog", ...
    std::string first;   // object paths; second is empty when the fault is one element's
    std::string second;
    std::string str() const { return what + ": " + first + (second.empty() ? "" : " | " + second); }
    bool operator==(const LayoutFault&) const = default;
};

// The faults of the scene's UI at this framebuffer size. The UI system answers where a press would
// go; its screen size is set to the framebuffer for the check and put back afterwards.
std::vector<LayoutFault> auditLayout(Scene& scene, Vec2 framebuffer, UiSystem& ui, TextMetrics& metrics);

}  // namespace colossal
