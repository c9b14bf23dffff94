#pragma once
// Which parts of a UI can be shown from pictures drawn in earlier frames. A UI is a list of elements
// (quads, clears) drawn in order; most of a screen stays the same from frame to frame around the few
// that change (a counter, a bobbing title, the minimap). The unchanged run at the bottom of the list
// goes into one picture and the unchanged run at the top into another; each frame then shows the lower
// picture, draws the changing middle, and shows the upper picture over it, which looks the same as
// drawing every element in order.
//
// An element is compared by its bytes (a record of fixed size made by the backend). A "live" element
// looks different without its record changing (it shows a picture that is redrawn, or one uploaded
// this frame): it is always drawn, never kept in a picture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace colossal {

class UiLayers {
public:
    // Elements [from, to) of this frame's list, shown from a picture; `redraw`: the picture must be
    // drawn again from them this frame first.
    struct Layer {
        size_t from = 0, to = 0;
        bool redraw = false;
        bool empty() const { return to <= from; }
    };

    // A picture is made for this many elements at least (fewer cost about as much to draw as to show).
    static constexpr size_t kMinElements = 4;
    // A picture grows to take in elements that came to rest after it was drawn once they have stayed
    // so for this many frames (an element that changes every other frame would redraw it every frame).
    static constexpr int kSettleFrames = 3;

    // This frame's elements: `count` records of `stride` bytes; live[i] != 0 for a live element.
    void plan(const void* records, size_t count, size_t stride, const std::vector<char>& live);
    const Layer& below() const { return below_; }
    const Layer& above() const { return above_; }
    // Forgets the pictures (they were lost, or the screen changed size).
    void forget();

private:
    struct Kept {
        std::vector<uint8_t> records;  // what the picture was drawn from
        int growing = 0;               // frames that more elements next to it have stayed the same
    };
    // Elements that match between this frame and `other`, counted from the bottom (fromTop false) or
    // the top of both lists, stopping at a live one and after at most `limit`.
    size_t matching(const std::vector<uint8_t>& other, bool fromTop, size_t limit) const;
    Layer decide(Kept& kept, bool fromTop, size_t limit);

    const uint8_t* records_ = nullptr;
    size_t count_ = 0, stride_ = 1;
    const std::vector<char>* live_ = nullptr;
    std::vector<uint8_t> last_;  // the last frame's records
    Kept keptBelow_, keptAbove_;
    Layer below_, above_;
};

}  // namespace colossal
