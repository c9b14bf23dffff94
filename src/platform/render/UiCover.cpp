#include "platform/render/UiCover.h"

#include <algorithm>
#include <cmath>

namespace colossal {

float uiCornerRadius(const std::string& sprite, float m, float s) {
    if (sprite == "bar" || sprite == "circle") return m * 0.5f;
    if (sprite == "panel") return std::min(m * 0.12f, 24 * s);
    return sprite == "rounded" ? m * 0.22f : 0;
}

namespace {

bool inside(const PixelRect& a, const PixelRect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// The whole pixels whose centres lie in [x0, x1] x [y0, y1], less one pixel all round: the shapes'
// edges are smoothed over about a pixel.
PixelRect pixelsWithin(float x0, float y0, float x1, float y1) {
    const int px0 = static_cast<int>(std::ceil(x0 - 0.5f)) + 1,
              py0 = static_cast<int>(std::ceil(y0 - 0.5f)) + 1;
    const int px1 = static_cast<int>(std::floor(x1 - 0.5f)) - 1,
              py1 = static_cast<int>(std::floor(y1 - 0.5f)) - 1;
    return {px0, py0, std::max(0, px1 - px0 + 1), std::max(0, py1 - py0 + 1)};
}

void add(const PixelRect& r, std::vector<PixelRect>& out) {
    if (r.w * r.h < kMinCoverPixels || out.size() >= kMaxCovers) return;
    for (const PixelRect& o : out)
        if (inside(r, o)) return;
    out.push_back(r);
}

}  // namespace

void opaqueCover(const std::vector<UiItem>& items, float s, std::vector<PixelRect>& out) {
    out.clear();
    for (const UiItem& item : items) {
        const auto* q = std::get_if<UiQuad>(&item);
        // Solid colour only: no picture, icon or text, nothing cut away by a fill, no turn.
        if (!q || q->textureId >= 0 || q->color.a < 1 || q->fillAmount < 1 || q->rotationDeg != 0) continue;
        const bool rect =
            q->sprite.empty() || q->sprite == "rounded" || q->sprite == "panel" || q->sprite == "bar";
        if (!rect) continue;
        const float x = q->x * s, y = q->y * s, w = q->w * s, h = q->h * s;
        // Rounded corners leave a cross opaque: the rect less the radius across, and less it up and down.
        const float r = uiCornerRadius(q->sprite, std::min(w, h), s);
        const PixelRect wide = pixelsWithin(x, y + r, x + w, y + h - r),
                        tall = pixelsWithin(x + r, y, x + w - r, y + h);
        add(wide.w * wide.h >= tall.w * tall.h ? wide : tall, out);
    }
}

}  // namespace colossal
