#pragma once
// Text strings rasterised with SDL2_ttf (DejaVu Sans) into coverage pictures, one per (text, pixel size,
// weight, wrap width, alignment), kept in a bounded least-recently-used cache. Each entry owns a slot
// that the backend keeps a texture in: when an entry's picture is new, the backend uploads it into the
// texture of its slot (a slot is reused by the entry that takes over from an evicted one).
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace colossal {

// The font file the text is drawn with (regular or bold).
const char* textFontFile(bool bold);

class TextCache {
public:
    struct Entry {
        int slot = -1;
        int width = 0, height = 0;  // pixels
        uint64_t lastFrame = 0;
    };
    // hAlign: 0 left, 1 centre, 2 right (of the lines within the block).
    explicit TextCache(size_t capacity = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const { return fonts_[0] != nullptr; }
    const std::string& error() const { return error_; }
    // The picture for this text; nullptr for empty text or when the font is missing. Entries used in
    // the current frame are never evicted, so their slots keep their pictures until the frame is drawn.
    // `fresh` is set when the picture was rasterised now: its coverage is in pixels() (one byte a pixel,
    // top row first) until the next get.
    const Entry* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int hAlign,
                     bool& fresh);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void nextFrame() { ++frame_; }
    size_t size() const { return map_.size(); }

private:
    TTF_Font* font(int pixelSize, bool bold);
    bool rasterise(Entry& e, const std::string& text, int pixelSize, bool bold, int wrapWidth, int hAlign);

    size_t capacity_;
    int slots_ = 0;  // handed out so far
    uint64_t frame_ = 1;
    bool ttfInited_ = false;
    std::string error_;
    TTF_Font* fonts_[2] = {nullptr, nullptr};  // opened at start to prove the files are there
    std::map<std::pair<int, bool>, TTF_Font*> sized_;
    std::list<std::string> lru_;  // front: most recently used
    struct Slot {
        Entry entry;
        std::list<std::string>::iterator pos;
    };
    std::unordered_map<std::string, Slot> map_;
    std::string key_;  // reused for look-ups
    std::vector<uint8_t> pixels_;
};

}  // namespace colossal
