#pragma once
// Where the UI hides the 3D view. A UI quad of solid colour (a dialog panel, a card, a button) covers
// what is under it with opaque pixels; a mesh of the 3D pass before it that shows only there cannot be
// seen, and is not drawn at all (a software rasteriser would still transform and set up its triangles).
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace colossal {

// Corner radius in pixels of a UI quad of this sprite, m its shorter side and s the canvas scale.
float uiCornerRadius(const std::string& sprite, float m, float s);

// The rects of whole pixels that these items (canvas units times canvasScale = pixels) cover with fully
// opaque pixels, in `out` (cleared first). Only rects that can hide a mesh or two are listed (at least
// kMinCoverPixels, not inside one listed before), at most kMaxCovers of them.
inline constexpr int kMinCoverPixels = 64 * 64;
inline constexpr size_t kMaxCovers = 16;
void opaqueCover(const std::vector<UiItem>& items, float canvasScale, std::vector<PixelRect>& out);

}  // namespace colossal
