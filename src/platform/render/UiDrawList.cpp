#include "platform/render/UiDrawList.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace colossal {
namespace {

// DejaVu Sans' line spacing as a share of the font size; lines of different sizes stack by it.
constexpr float kLineSpacing = 1.17f;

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

const std::vector<UiItem>& UiDrawList::finish() {
    if (items_.size() > count_) items_.resize(count_);
    return items_;
}

void UiDrawList::addNode(const UiNode& n, int textureId) {
    if (const Image* img = n.image) {
        Color c = img->displayColor();
        if (c.a > 0 && n.rect.w > 0 && n.rect.h > 0) {
            UiQuad& q = quad();
            q.x = n.rect.x;
            q.y = n.rect.y;
            q.w = n.rect.w;
            q.h = n.rect.h;
            q.color = c;
            q.sprite = img->sprite;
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
        if (r.style.color.a <= 0) return;
        UiText& t = text();
        t.x = n.rect.x;
        t.y = n.rect.y;
        t.w = n.rect.w;
        t.h = n.rect.h;
        t.text = r.text;
        t.size = r.style.size * k;
        t.color = r.style.color;
        t.align = align;
        t.bold = r.style.bold;
        return;
    }
    // Several styles: each line is drawn in the style that covers most of it.
    joined_.clear();
    lines_.clear();
    lines_.push_back({});
    std::vector<size_t>& counts = counts_;
    counts.assign(runs.size(), 0);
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
    if (uniform) {
        const TextStyle& s = lines_[0].style->style;
        if (s.color.a <= 0) return;
        UiText& t = text();
        t.x = n.rect.x;
        t.y = n.rect.y;
        t.w = n.rect.w;
        t.h = n.rect.h;
        t.text = joined_;
        t.size = s.size * k;
        t.color = s.color;
        t.align = align;
        t.bold = s.bold;
        return;
    }
    // Stack the lines ourselves, placed in the rect as the alignment's row says.
    float total = 0;
    for (const Line& l : lines_) total += l.style->style.size * k * kLineSpacing;
    const int row = align / 3, col = align % 3;
    float top = row == 0   ? n.rect.y + n.rect.h
                : row == 1 ? n.rect.y + (n.rect.h + total) * 0.5f
                           : n.rect.y + total;
    for (const Line& l : lines_) {
        const TextStyle& s = l.style->style;
        float h = s.size * k * kLineSpacing;
        top -= h;
        if (l.end <= l.begin || s.color.a <= 0) continue;
        UiText& t = text();
        t.x = n.rect.x;
        t.y = top;
        t.w = n.rect.w;
        t.h = h;
        t.text.assign(joined_, l.begin, l.end - l.begin);
        t.size = s.size * k;
        t.color = s.color;
        t.align = 3 + col;  // the middle row of its own strip
        t.bold = s.bold;
    }
}

void UiDrawList::addMinimap(const ScreenRect& rect, int textureId, const std::vector<MarkerView>& markers,
                            const std::string& shape) {
    if (rect.w <= 0 || rect.h <= 0) return;
    UiQuad& map = quad();
    map.x = rect.x;
    map.y = rect.y;
    map.w = rect.w;
    map.h = rect.h;
    map.color = {1, 1, 1, 1};
    map.sprite = shape;
    map.textureId = textureId;
    const Vec2 c = rect.center();
    for (const MarkerView& m : markers) {
        float size = std::max(2.0f, m.size * rect.w);
        UiQuad& q = quad();
        q.w = q.h = size;
        q.x = c.x + m.position.x * rect.w * 0.5f - size * 0.5f;
        q.y = c.y + m.position.y * rect.h * 0.5f - size * 0.5f;
        q.color = m.color;
        if (m.shape == MinimapMarker::Shape::Arrow) {
            q.sprite = "up";
            q.rotationDeg = m.rotationDeg;
        } else {
            q.sprite = "circle";
        }
    }
}

}  // namespace colossal
