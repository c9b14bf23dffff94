// The sprite atlas holds the icons the game registers (the test main registers the game's): each gets
// a cell of its own, and a name that is already a sprite is refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/render/RenderBackend.h"
#include "platform/render/SpriteAtlas.h"

namespace colossal {
namespace {

Icon dot() {
    Icon i;
    i.add(sdf::circle({64, 64}, 20));
    return i;
}

TEST(SpriteAtlas, EveryRegisteredIconHasACellOfItsOwnThatItInks) {
    const std::vector<std::string>& icons = atlasIconNames();
    ASSERT_FALSE(icons.empty()) << "the game registers its icons at start";
    SpriteAtlasImage atlas = buildSpriteAtlas(16);
    ASSERT_EQ(atlas.cells.size(), icons.size());
    for (size_t a = 0; a < icons.size(); ++a) {
        ASSERT_TRUE(atlas.cells.count(icons[a])) << icons[a];
        const SpriteCell& c = atlas.cells.at(icons[a]);
        // Some opacity (G) inside the cell: the icon was painted where its cell says.
        int inked = 0;
        for (int y = static_cast<int>(c.v0 * atlas.height); y < static_cast<int>(c.v1 * atlas.height); ++y)
            for (int x = static_cast<int>(c.u0 * atlas.width); x < static_cast<int>(c.u1 * atlas.width); ++x)
                inked += atlas.rg[(static_cast<size_t>(y) * atlas.width + x) * 2] > 127;
        EXPECT_GT(inked, 0) << icons[a] << " left its cell blank";
        for (size_t b = a + 1; b < icons.size(); ++b) {
            const SpriteCell& d = atlas.cells.at(icons[b]);
            bool apart = c.u1 <= d.u0 || d.u1 <= c.u0 || c.v1 <= d.v0 || d.v1 <= c.v0;
            EXPECT_TRUE(apart) << icons[a] << " and " << icons[b] << " share atlas pixels";
        }
    }
    // The sprites an Image may name: the shader's shapes, then every icon.
    EXPECT_EQ(builtinSpriteNames().size(), 4 + icons.size());
}

TEST(SpriteAtlas, ANameThatIsAlreadyASpriteIsRefused) {
    const size_t before = atlasIconNames().size();
    struct Case {
        std::string name;
        IconRecipe make;
    };
    const Case cases[] = {
        {atlasIconNames().front(), dot},  // an icon's
        {"rounded", dot},                 // a shape the shader draws
        {"", dot},
        {"dot", nullptr},
    };
    for (const Case& c : cases) EXPECT_THROW(registerAtlasIcon(c.name, c.make), std::logic_error) << c.name;
    EXPECT_EQ(atlasIconNames().size(), before);
}

}  // namespace
}  // namespace colossal
