#include "platform/render/NoticeBanner.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiLayout.h"

namespace colossal {

void addNoticeBanner(UiDrawList& out, Vec2 fb, const std::string& text, float opacity) {
    if (text.empty() || opacity <= 0) return;
    const float k = std::max(0.6f, std::min(fb.x / 1280.0f, fb.y / 720.0f));
    const float size = std::round(24 * k), h = std::round(size * 2.1f), margin = std::round(16 * k);
    // DejaVu Sans averages a little over half its size a character; the pill keeps a margin round it.
    const float textW = static_cast<float>(text.size()) * size * 0.58f;
    const float w = std::min(fb.x - margin * 2, textW + h);
    const float x = std::round((fb.x - w) / 2), y = fb.y - margin - h;
    out.quad({x, y, w, h}, Color{0.1f, 0.06f, 0.05f, 0.85f * opacity}, "bar");
    out.text({x, y, w, h}, text, size, Color{1, 0.86f, 0.55f, opacity}, 4, true);
}

}  // namespace colossal
