#pragma once
// The UI icons, drawn by code at start-up into one two-channel atlas: R is a signed distance field
// (0.5 on the outline, higher inside) so icons stay crisp at any size, G the icon's opacity there.
// The icons themselves are the game's: it registers each by name before the renderer starts.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/IconShapes.h"

namespace colossal {

struct SpriteCell {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v grows upward: row 0 of the image is the bottom
};

struct SpriteAtlasImage {
    int width = 0, height = 0;
    int cellSize = 0;
    float spread = 0;         // distance in cell pixels that maps to the full 0..1 range of R, each side
    std::vector<uint8_t> rg;  // width * height * 2, bottom row first
    std::unordered_map<std::string, SpriteCell> cells;
};

using IconRecipe = Icon (*)();

// Adds an icon to the atlas under a sprite name; a name already taken (by an icon or one of the shape
// sprites "rounded", "panel", "bar", "circle", which the UI shader draws) is refused at start.
void registerAtlasIcon(const std::string& name, IconRecipe make);
// The registered icons' names, in the order they were registered.
const std::vector<std::string>& atlasIconNames();
SpriteAtlasImage buildSpriteAtlas(int cellSize = 128);

}  // namespace colossal
