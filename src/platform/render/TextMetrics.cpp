/*
 * Works out where a text item's glyphs land by rasterising it on the CPU with SDL2_ttf and
 * scanning the alpha of the result. measure() derives the pixel size and wrap width from the item,
 * gets a block from layOut(), then places that block in the item's rect by its alignment. layOut()
 * remembers its results by text and settings, and font() keeps one font per size and weight, so
 * repeated measurements skip the costly steps.
 */
#include "platform/render/TextMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#ifndef COLOSSAL_FONT_DIR
#define COLOSSAL_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace colossal {
namespace {
const char* const kFontFiles[2] = {COLOSSAL_FONT_DIR "/DejaVuSans.ttf", COLOSSAL_FONT_DIR "/DejaVuSans-Bold.ttf"};
}

TextMetrics::TextMetrics() {
    if (TTF_Init() != 0) return;  // counted: the renderer's text cache may hold it too
    for (int b = 0; b < 2; ++b) fonts_[b] = TTF_OpenFont(kFontFiles[b], 24);
}

TextMetrics::~TextMetrics() {
    // Fonts have to be closed while SDL2_ttf is still initialised, so TTF_Quit comes last.
    for (auto& [key, f] : sized_) TTF_CloseFont(f);
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

int TextMetrics::pixelSize(const UiText& t) { return std::clamp(static_cast<int>(std::lround(t.size)), 1, 512); }

// Scaling by rounded over exact size keeps the line breaks where the exact size would put them:
// width 200 at size 15.4 gives 200 * 15 / 15.4 * 1.01, about 196.75, so 197.
int TextMetrics::wrapWidth(const UiText& t) {
    if (t.w < 1) return 0;
    const float exact = t.size;
    const int px = pixelSize(t);
    const float w = t.w * (exact > 0 ? static_cast<float>(px) / exact : 1) * 1.01f;
    return std::max(0, static_cast<int>(std::lround(w)));
}

TTF_Font* TextMetrics::font(int px, bool bold) {
    if (!fonts_[bold ? 1 : 0]) bold = false;
    if (!fonts_[bold ? 1 : 0]) return nullptr;
    // Size and weight share one number: 24 regular is 48, 24 bold is 49. A missing bold file has
    // already cleared `bold` here, so the fallback shares the regular font's entry.
    const long long key = px * 2LL + (bold ? 1 : 0);
    auto it = sized_.find(key);
    if (it != sized_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(kFontFiles[bold ? 1 : 0], px);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);  // as the renderer hints it
    // A failed open is stored as null too, so it is not tried again for this key.
    sized_[key] = f;
    return f;
}

TextMetrics::Block TextMetrics::layOut(const std::string& text, int px, bool bold, int wrap, int hAlign) {
    std::string key = text + '\x1f' + std::to_string(px) + (bold ? 'b' : 'r') + std::to_string(wrap) +
                      static_cast<char>('0' + hAlign);
    auto it = blocks_.find(key);
    if (it != blocks_.end()) return it->second;
    Block b;
    TTF_Font* f = font(px, bold);
    if (f && !text.empty()) {
        TTF_SetFontWrappedAlign(f, hAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                   : hAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_LEFT);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(wrap))) {
            b.width = s->w;
            b.height = s->h;
            // The bounds start inside out, so a block with no pixel above the alpha threshold
            // keeps x1 <= x0 and stays empty.
            int x0 = s->w, x1 = 0, y0 = s->h, y1 = 0;
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y) {
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w; ++x)
                    if (((row[x] & s->format->Amask) >> s->format->Ashift) > 32) {
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x + 1);
                        y0 = std::min(y0, y);
                        y1 = std::max(y1, y + 1);
                    }
            }
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
            if (x1 > x0) {
                b.empty = false;
                b.inkX0 = x0;
                b.inkX1 = x1;
                b.inkTop = y0;
                b.inkBottom = y1;
            }
        }
        // Each word between spaces or newlines is measured alone; one wider than the wrap width
        // has to be split inside.
        if (wrap > 0) {
            size_t start = 0;
            while (start < text.size() && !b.brokenWord) {
                size_t end = text.find_first_of(" \n", start);
                if (end == std::string::npos) end = text.size();
                int w = 0, h = 0;
                if (end > start && TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h) == 0)
                    b.brokenWord = w > wrap;
                start = end + 1;
            }
        }
    }
    blocks_.emplace(std::move(key), b);
    return b;
}

TextMetrics::Ink TextMetrics::measure(const UiText& t) {
    Ink ink;
    if (t.text.empty() || t.color.a <= 0 || !ready()) return ink;
    // Alignment is a 3 x 3 grid read from the top left: 5 gives column 2 (right) and row 1
    // (middle).
    const int col = std::clamp(t.align, 0, 8) % 3, row = std::clamp(t.align, 0, 8) / 3;
    const Block b = layOut(t.text, pixelSize(t), t.bold, wrapWidth(t), col);
    if (b.empty) return ink;
    const auto bw = static_cast<float>(b.width), bh = static_cast<float>(b.height);
    const float bx = std::round(col == 0 ? t.x : col == 1 ? t.x + (t.w - bw) * 0.5f : t.x + t.w - bw);
    const float by = std::round(row == 0 ? t.y + t.h - bh : row == 1 ? t.y + (t.h - bh) * 0.5f : t.y);
    ink.empty = false;
    ink.brokenWord = b.brokenWord;
    // Ink rows count from the top but the box is y up, hence the flip: in a block 30 high with ink
    // rows 6 to 24, the box starts at by + 6 and is 18 high.
    ink.box = {bx + static_cast<float>(b.inkX0), by + bh - static_cast<float>(b.inkBottom),
               static_cast<float>(b.inkX1 - b.inkX0), static_cast<float>(b.inkBottom - b.inkTop)};
    return ink;
}

}  // namespace colossal
