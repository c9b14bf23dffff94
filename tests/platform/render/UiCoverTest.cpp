// Which pixels a UI hides the 3D view behind: only those every opaque quad covers fully, never a
// smoothed edge, a rounded corner, a translucent, turned, cut or pictured quad, an icon or a text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/UiCover.h"

namespace colossal {
namespace {

UiQuad solid(float x, float y, float w, float h, std::string sprite = "") {
    UiQuad q;
    q.x = x, q.y = y, q.w = w, q.h = h;
    q.color = {0.2f, 0.3f, 0.4f, 1};
    q.sprite = std::move(sprite);
    return q;
}

template <typename F>
UiQuad with(UiQuad q, F change) {
    change(q);
    return q;
}

bool operator==(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(UiCover, ListsWhatOpaqueQuadsCoverFully) {
    struct Case {
        const char* name;
        std::vector<UiItem> items;
        float scale;
        std::vector<PixelRect> cover;
    };
    const UiQuad plain = solid(100, 50, 200, 100);
    const Case cases[] = {
        {"a plain quad, less a pixel all round", {plain}, 1, {{101, 51, 198, 98}}},
        {"off whole pixels", {solid(100.4f, 50.6f, 200, 100)}, 1, {{101, 52, 198, 98}}},
        {"in canvas units", {plain}, 2, {{201, 101, 398, 198}}},
        // Round corners (a panel's radius is 12 here): the larger of the bands between them.
        {"a panel", {solid(100, 50, 200, 100, "panel")}, 1, {{113, 51, 174, 98}}},
        {"a pill, taller than wide", {solid(100, 50, 100, 300, "bar")}, 1, {{101, 101, 98, 198}}},
        {"translucent", {with(plain, [](UiQuad& q) { q.color.a = 0.99f; })}, 1, {}},
        {"turned", {with(plain, [](UiQuad& q) { q.rotationDeg = 10; })}, 1, {}},
        {"partly filled", {with(plain, [](UiQuad& q) { q.fillAmount = 0.5f; })}, 1, {}},
        {"a picture", {with(plain, [](UiQuad& q) { q.textureId = 0; })}, 1, {}},
        {"an icon", {solid(100, 50, 200, 100, "star")}, 1, {}},
        {"a circle", {solid(100, 50, 200, 200, "circle")}, 1, {}},
        {"a text", {UiText{100, 50, 200, 100, "Text", 24, {1, 1, 1, 1}}}, 1, {}},
        {"too small to be worth it", {solid(10, 10, 60, 60)}, 1, {}},
        {"inside one listed before", {plain, solid(120, 60, 100, 80)}, 1, {{101, 51, 198, 98}}},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> out{{1, 2, 3, 4}};  // replaced, not added to
        opaqueCover(c.items, c.scale, out);
        ASSERT_EQ(out.size(), c.cover.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_TRUE(out[i] == c.cover[i])
                << c.name << ": " << out[i].x << "," << out[i].y << " " << out[i].w << "x" << out[i].h;
    }
}

}  // namespace
}  // namespace colossal
