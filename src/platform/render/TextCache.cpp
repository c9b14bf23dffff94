/*
 * Renders text with SDL_ttf into coverage bitmaps and remembers each result under a key made of
 * everything that affects its look. get() answers from the map when it can; otherwise it picks a
 * slot, rasterises into the shared pixels_ buffer and sets fresh, so those pixels must be used
 * before the next miss overwrites them. A frame stamp on the entries protects slots used in the
 * current frame.
 */
#include "platform/render/TextCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

#ifndef COLOSSAL_FONT_DIR
#define COLOSSAL_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace colossal {

namespace {
const char* const kFontFiles[2] = {COLOSSAL_FONT_DIR "/DejaVuSans.ttf",
                                   COLOSSAL_FONT_DIR "/DejaVuSans-Bold.ttf"};
// Bounds the fonts held open, one per pixel size and weight; at the limit, font() closes them all
// and starts over.
constexpr size_t kMaxOpenSizes = 48;
}  // namespace

const char* textFontFile(bool bold) { return kFontFiles[bold ? 1 : 0]; }

TextCache::TextCache(size_t capacity) : capacity_(std::max<size_t>(capacity, 8)) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            error_ = std::string("TTF_Init: ") + TTF_GetError();
            return;
        }
        // Remembered so the destructor quits the library only if this object started it, and after
        // its fonts are closed.
        ttfInited_ = true;
    }
    for (int b = 0; b < 2; ++b) {
        fonts_[b] = TTF_OpenFont(kFontFiles[b], 24);
        if (!fonts_[b]) {
            error_ = std::string("cannot open ") + kFontFiles[b] + ": " + TTF_GetError();
            Log::warn(error_);
        }
    }
}

TextCache::~TextCache() {
    for (auto& [key, f] : sized_) TTF_CloseFont(f);
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfInited_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    // A missing bold file falls back to the regular one. Changing the flag before the key is made
    // lets both weights share one open font.
    if (!fonts_[bold ? 1 : 0]) bold = false;
    if (!fonts_[bold ? 1 : 0]) return nullptr;
    auto key = std::make_pair(pixelSize, bold);
    auto it = sized_.find(key);
    if (it != sized_.end()) return it->second;
    if (sized_.size() >= kMaxOpenSizes) {
        // Only on a storm of window resizes; the cached textures stay valid.
        for (auto& [k, f] : sized_) TTF_CloseFont(f);
        sized_.clear();
    }
    TTF_Font* f = TTF_OpenFont(kFontFiles[bold ? 1 : 0], pixelSize);
    if (!f) return nullptr;
    // Light hinting snaps the glyphs to the pixel rows only: a text's width then grows in step with
    // its size, so a line keeps its breaks at every window size.
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    sized_[key] = f;
    return f;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       int hAlign, bool& fresh) {
    fresh = false;
    if (text.empty() || !ready()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    wrapWidth = std::max(wrapWidth, 0);
    key_.clear();
    key_ += text;
    // Separates the text from the numbers: without it, "a1" at size 2 and "a" at size 12 would
    // begin alike. Bold "Hi" at 24, wrapped at 300 and centred, ends in 24b3001 after the
    // separator.
    key_ += '\x1f';
    key_ += std::to_string(pixelSize);
    key_ += bold ? 'b' : 'r';
    key_ += std::to_string(wrapWidth);
    key_ += static_cast<char>('0' + hAlign);
    auto it = map_.find(key_);
    if (it != map_.end()) {
        // Splicing moves the list node without invalidating iterators, so the stored position
        // stays good.
        lru_.splice(lru_.begin(), lru_, it->second.pos);
        it->second.entry.lastFrame = frame_;
        // A width of 0 records a failed rendering, which is answered with null and not tried again
        // while the entry lasts.
        return it->second.entry.width > 0 ? &it->second.entry : nullptr;
    }
    Entry e;
    // Reuse the slot of the least recently used entry rather than taking a new one.
    if (map_.size() >= capacity_) {
        auto victim = map_.find(lru_.back());
        // An entry used in this frame keeps its slot, since its picture may still be waiting to be
        // drawn. If even the oldest is in use, a new slot is taken and the cache grows past its
        // capacity.
        if (victim->second.entry.lastFrame != frame_) {
            e.slot = victim->second.entry.slot;
            map_.erase(victim);
            lru_.pop_back();
        }
    }
    if (e.slot < 0) e.slot = slots_++;
    if (!rasterise(e, text, pixelSize, bold, wrapWidth, hAlign)) e.width = e.height = 0;
    fresh = e.width > 0;
    e.lastFrame = frame_;
    lru_.push_front(key_);
    auto& slot = map_[key_];
    slot.entry = e;
    slot.pos = lru_.begin();
    return e.width > 0 ? &slot.entry : nullptr;
}

bool TextCache::rasterise(Entry& e, const std::string& text, int pixelSize, bool bold, int wrapWidth,
                          int hAlign) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return false;
    // Set on every call because the font object is shared by texts of all alignments and keeps the
    // last setting.
    TTF_SetFontWrappedAlign(f, hAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : hAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                             : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth));
    if (!s) return false;
    // Keep only the coverage; the shader tints it with the text colour.
    e.width = s->w;
    e.height = s->h;
    pixels_.resize(static_cast<size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    const Uint32 amask = s->format->Amask;
    const int ashift = s->format->Ashift;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by the pitch in bytes, which can be more than the width times four;
        // pixels_ is packed without padding.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            pixels_[y * s->w + x] = static_cast<uint8_t>((row[x] & amask) >> ashift);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

}  // namespace colossal
