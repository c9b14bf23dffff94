/*
 * Keeps a table of icon recipes and paints them into one grid image, six cells to a row.
 * Registration fills the table; buildSpriteAtlas() then runs each recipe, has paint() sample its
 * shapes at every pixel centre, and records the cell's texture coordinates under the icon's name.
 * Icons registered after a build are missing from that image.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace colossal {

namespace {

void paint(const Icon& icon, int cell, float spread, uint8_t* out, int stride) {
    // Shapes are laid out on a 128-unit square whatever the cell size: a 64-pixel cell steps two
    // units per pixel.
    const float toDesign = 128.0f / static_cast<float>(cell);
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) * toDesign, (static_cast<float>(y) + 0.5f) * toDesign};
            float d = std::numeric_limits<float>::max();
            float nearest = std::numeric_limits<float>::max();
            float opacity = 1, nearestOpacity = 1;
            bool covered = false;
            for (const Icon::Op& op : icon.ops) {
                float s = op.sdf(p);
                if (op.cut) {
                    // Cuts away from what the earlier operations built; shapes that come after the
                    // cut are not affected, so the order of operations matters.
                    d = std::max(d, -s);
                    continue;
                }
                d = std::min(d, s);
                if (s <= 0) {
                    // The last shape covering the point sets the opacity. Outside them all, the
                    // nearest shape's value is used.
                    opacity = op.opacity;
                    covered = true;
                } else if (s < nearest) {
                    nearest = s;
                    nearestOpacity = op.opacity;
                }
            }
            if (!covered) opacity = nearestOpacity;
            float dist = d / toDesign;  // back to cell pixels
            uint8_t* px = out + y * stride + x * 2;
            // With spread 10, the outline gives 0.5 (stored as 128), 10 pixels inside gives 255
            // and 10 outside gives 0; anything farther is clamped.
            px[0] = static_cast<uint8_t>(std::lround(clamp01(0.5f - dist / (2 * spread)) * 255.0f));
            px[1] = static_cast<uint8_t>(std::lround(clamp01(opacity) * 255.0f));
        }
}

// The icons the game handed over, in the order they were registered.
struct IconTable {
    std::vector<std::string> names;
    std::vector<IconRecipe> recipes;
    std::vector<std::string> sprites = {"rounded", "panel", "bar", "circle"};  // drawn by the UI shader
};

IconTable& iconTable() {
    // Built on first use, so icons can be registered from static initialisers in other files,
    // whatever order those run in.
    static IconTable table;
    return table;
}

}  // namespace

void registerAtlasIcon(const std::string& name, IconRecipe make) {
    IconTable& t = iconTable();
    if (name.empty() || !make) throw std::logic_error("atlas icon: a name and a recipe are needed");
    if (std::find(t.sprites.begin(), t.sprites.end(), name) != t.sprites.end())
        throw std::logic_error("atlas icon \"" + name + "\" is already a sprite");
    // Names and recipes share an index, which buildSpriteAtlas() relies on; add to both together.
    t.names.push_back(name);
    t.recipes.push_back(make);
    t.sprites.push_back(name);
}

const std::vector<std::string>& atlasIconNames() { return iconTable().names; }

SpriteAtlasImage buildSpriteAtlas(int cellSize) {
    const IconTable& t = iconTable();
    const int count = static_cast<int>(t.recipes.size());
    // Rounds up, so seven icons take two rows, and keeps one row when there are none so the image
    // is not empty.
    const int columns = 6, rows = std::max((count + columns - 1) / columns, 1);
    SpriteAtlasImage img;
    img.cellSize = cellSize;
    img.spread = 10.0f * static_cast<float>(cellSize) / 128.0f;
    img.width = columns * cellSize;
    img.height = rows * cellSize;
    img.rg.assign(static_cast<size_t>(img.width) * img.height * 2, 0);
    for (int k = 0; k < count; ++k) {
        int cx = (k % columns) * cellSize, cy = (k / columns) * cellSize;
        paint(t.recipes[k](), cellSize, img.spread, img.rg.data() + (cy * img.width + cx) * 2, img.width * 2);
        auto fw = static_cast<float>(img.width), fh = static_cast<float>(img.height);
        img.cells[t.names[k]] = {static_cast<float>(cx) / fw, static_cast<float>(cy) / fh,
                                 static_cast<float>(cx + cellSize) / fw,
                                 static_cast<float>(cy + cellSize) / fh};
    }
    return img;
}

const std::vector<std::string>& builtinSpriteNames() { return iconTable().sprites; }

}  // namespace colossal
