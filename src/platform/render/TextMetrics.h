#pragma once
// Where a drawn text's glyphs land: the text is laid out with the font, size, wrap width and
// alignment that the renderer uses, and its coverage is scanned for the box its ink fills. Needs no
// window or GPU, so the layout audit runs headless.
#include <string>
#include <unordered_map>

#include "platform/render/RenderBackend.h"
#include "platform/ui/UiLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace colossal {

class TextMetrics {
public:
    struct Ink {
        bool empty = true;        // nothing is drawn (blank text, or no font)
        ScreenRect box;           // framebuffer pixels, y up
        bool brokenWord = false;  // a word is wider than the wrap width, so a line breaks inside it
    };

    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    bool ready() const { return fonts_[0] != nullptr; }
    Ink measure(const UiText& t);

    // The whole pixel size a text is rasterised at, and its wrap width in pixels (0: no wrap), as the
    // renderer chooses them: the rect's width for the rounded size, with 1% to spare for the glyphs'
    // own rounding.
    static int pixelSize(const UiText& t);
    static int wrapWidth(const UiText& t);

private:
    struct Block {
        int width = 0, height = 0;          // the rasterised block
        int inkX0 = 0, inkX1 = 0;           // columns with coverage, [x0, x1)
        int inkTop = 0, inkBottom = 0;      // rows from the top, [top, bottom)
        bool empty = true, brokenWord = false;
    };
    TTF_Font* font(int px, bool bold);
    Block layOut(const std::string& text, int px, bool bold, int wrap, int hAlign);

    TTF_Font* fonts_[2] = {nullptr, nullptr};
    std::unordered_map<long long, TTF_Font*> sized_;
    std::unordered_map<std::string, Block> blocks_;
};

}  // namespace colossal
