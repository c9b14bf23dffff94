/*
 * Turns laid-out UI nodes and minimap markers into a flat list of quads and texts whose order is
 * the draw order. Between begin() and finish() the add calls claim items one after another through
 * quad() and text(), which overwrite what an earlier frame left in the same position. finish()
 * then cuts off leftovers, so the list is exact from that point. Rich text is first split into
 * lines with one style each, using scratch buffers that keep their memory between calls.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace colossal {
namespace {

// DejaVu Sans' line spacing as a share of the font size; lines of different sizes stack by it.
constexpr float kLineSpacing = 1.17f;

// Fill kinds other than radial and vertical are drawn as horizontal.
int fillMethodOf(ImageFill f) {
    switch (f) {
        case ImageFill::Radial:
            return static_cast<int>(FillMethod::Radial360);
        case ImageFill::Vertical:
            return static_cast<int>(FillMethod::Vertical);
        default:
            return static_cast<int>(FillMethod::Horizontal);
    }
}

bool sameLook(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.color == b.color && a.bold == b.bold;
}

}  // namespace

// Position, size, colour and sprite may still hold an earlier frame's values, so a caller of this
// overload has to set them. The reference lasts until the next item is added, as that may move the
// vector's storage.
UiQuad& UiDrawList::quad() {
    if (count_ == items_.size()) items_.emplace_back(UiQuad{});
    UiItem& item = items_[count_++];
    if (!std::holds_alternative<UiQuad>(item)) item.emplace<UiQuad>();
    UiQuad& q = std::get<UiQuad>(item);
    q.fillAmount = 1;
    q.fillMethod = 0;
    q.rotationDeg = 0;
    q.textureId = -1;
    return q;
}

UiText& UiDrawList::text() {
    if (count_ == items_.size()) items_.emplace_back(UiText{});
    UiItem& item = items_[count_++];
    if (!std::holds_alternative<UiText>(item)) item.emplace<UiText>();
    UiText& t = std::get<UiText>(item);
    t.bold = false;
    t.align = 4;
    return t;
}

UiQuad& UiDrawList::quad(const ScreenRect& rect, const Color& color, const std::string& sprite) {
    UiQuad& q = quad();
    q.x = rect.x;
    q.y = rect.y;
    q.w = rect.w;
    q.h = rect.h;
    q.color = color;
    q.sprite = sprite;
    return q;
}

UiText& UiDrawList::text(const ScreenRect& rect, std::string_view s, float size, const Color& color,
                         int align, bool bold) {
    UiText& t = text();
    t.x = rect.x;
    t.y = rect.y;
    t.w = rect.w;
    t.h = rect.h;
    t.text.assign(s);
    t.size = size;
    t.color = color;
    t.align = align;
    t.bold = bold;
    return t;
}

// When this frame added fewer items than the last, the tail still holds old ones; without the cut
// they would be drawn again.
const std::vector<UiItem>& UiDrawList::finish() {
    if (items_.size() > count_) items_.resize(count_);
    return items_;
}

// An image that is fully transparent or has no area adds no quad, but the node's text is still
// added after it.
void UiDrawList::addNode(const UiNode& n, int textureId) {
    if (const Image* img = n.image) {
        Color c = img->displayColor();
        if (c.a > 0 && n.rect.w > 0 && n.rect.h > 0) {
            UiQuad& q = quad(n.rect, c, img->sprite);
            q.fillAmount = img->displayFill();
            q.fillMethod = fillMethodOf(img->fillMethod);
            q.rotationDeg = n.rotationDeg;
            q.textureId = textureId;
        }
    }
    if (n.text) addText(n);
}

void UiDrawList::addText(const UiNode& n) {
    const std::vector<TextRun>& runs = n.text->runs();
    if (runs.empty()) return;
    const int align = n.text->alignIndex();
    const float k = n.scale.y;
    if (runs.size() == 1) {  // the usual case: one style
        const TextRun& r = runs[0];
        if (r.style.color.a > 0) text(n.rect, r.text, r.style.size * k, r.style.color, align, r.style.bold);
        return;
    }
    // Several styles: each line is drawn in the style that covers most of it.
    joined_.clear();
    lines_.clear();
    lines_.push_back({});
    std::vector<size_t>& counts = counts_;
    counts.assign(runs.size(), 0);
    // Ends the current line and gives it the run with the highest count. The comparison is strict,
    // so on a tie the earlier run wins, and a line without characters keeps a null style for now.
    // The counts are cleared for the next line.
    auto closeLine = [&] {
        Line& l = lines_.back();
        l.end = joined_.size();
        size_t best = 0;
        for (size_t i = 0; i < runs.size(); ++i)
            if (counts[i] > best) {
                best = counts[i];
                l.style = &runs[i];
            }
        std::fill(counts.begin(), counts.end(), 0);
    };
    for (size_t i = 0; i < runs.size(); ++i)
        for (char ch : runs[i].text) {
            if (ch == '\n') {
                // The newline goes into joined_ but into no line's range: the line ends before it
                // and the next begins after it. A uniform text can thus be passed on whole, while
                // separate lines come out without it.
                closeLine();
                joined_ += '\n';
                lines_.push_back({joined_.size(), 0, nullptr});
                continue;
            }
            joined_ += ch;
            ++counts[i];
        }
    closeLine();
    for (Line& l : lines_)
        if (!l.style) l.style = &runs.back();  // an empty line keeps the last style's height

    bool uniform = std::all_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return sameLook(l.style->style, lines_[0].style->style);
    });
    // If the lines all look alike, a single item is enough and the backend stacks the lines
    // itself.
    if (uniform) {
        const TextStyle& s = lines_[0].style->style;
        if (s.color.a > 0) text(n.rect, joined_, s.size * k, s.color, align, s.bold);
        return;
    }
    // Stack the lines ourselves, placed in the rect as the alignment's row says.
    float total = 0;
    for (const Line& l : lines_) total += l.style->style.size * k * kLineSpacing;
    const int row = align / 3, col = align % 3;
    // `top` is the upper edge of the stack, y up. With lines of size 20 and 10 at scale 1 the
    // strips are 23.4 and 11.7 high, 35.1 in total; centred in a rect from 0 to 100, top starts at
    // 67.55 and the strips begin at 44.15 and 32.45.
    float top = row == 0   ? n.rect.y + n.rect.h
                : row == 1 ? n.rect.y + (n.rect.h + total) * 0.5f
                           : n.rect.y + total;
    for (const Line& l : lines_) {
        const TextStyle& s = l.style->style;
        float h = s.size * k * kLineSpacing;
        top -= h;
        // Skipped after `top` has moved, so an empty or invisible line still takes up its height.
        if (l.end <= l.begin || s.color.a <= 0) continue;
        // Each in the middle row of its own strip.
        text({n.rect.x, top, n.rect.w, h}, std::string_view(joined_).substr(l.begin, l.end - l.begin),
             s.size * k, s.color, 3 + col, s.bold);
    }
}

void UiDrawList::addMinimap(const ScreenRect& rect, int textureId, const std::vector<MarkerView>& markers,
                            const std::string& shape) {
    if (rect.w <= 0 || rect.h <= 0) return;
    quad(rect, {1, 1, 1, 1}, shape).textureId = textureId;
    const Vec2 c = rect.center();
    for (const MarkerView& m : markers) {
        // Sizes are a share of the map's width but at least 2 pixels: 0.06 on a map 200 wide gives
        // 12. Positions of -1 and 1 put the marker's centre on the rect's edges.
        float size = std::max(2.0f, m.size * rect.w);
        const bool arrow = m.shape == MinimapMarker::Shape::Arrow;
        UiQuad& q = quad({c.x + m.position.x * rect.w * 0.5f - size * 0.5f,
                          c.y + m.position.y * rect.h * 0.5f - size * 0.5f, size, size},
                         m.color, arrow ? "up" : "circle");
        if (arrow) q.rotationDeg = m.rotationDeg;
    }
}

}  // namespace colossal
