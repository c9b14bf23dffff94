// Which parts of a UI are shown from pictures of earlier frames: the unchanged run below the changing
// elements and the one above them, never a live element, redrawn only when what they show changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/UiLayers.h"

namespace colossal {
namespace {

// Both runs are half-open index ranges: {0, 5, true, 6, 10, true} means elements 0 to 4 below and
// 6 to 9 above, with 5 left out of both pictures. Equal bounds stand for no picture, and the
// redraw flag beside them is then not checked.
struct Expect {
    size_t belowFrom, belowTo;
    bool belowRedraw;
    size_t aboveFrom, aboveTo;
    bool aboveRedraw;
};

struct Frame {
    std::vector<int> elements;  // each element's record is one int
    std::vector<int> live;      // indexes of live elements
    Expect expect;
};

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i < to; ++i) v.push_back(i);
    return v;
}

// Takes the list by value, so the caller's list stays as it was and `ten` can serve in many rows.
// The index must lie inside the list.
std::vector<int> with(std::vector<int> v, size_t at, int value) {
    v[at] = value;
    return v;
}

// The frames go to one UiLayers in order, so what a frame expects depends on those before it.
struct Case {
    std::string name;
    std::vector<Frame> frames;
};

TEST(UiLayers, KeepsTheUnchangedRunsAroundWhatChanges) {
    const std::vector<int> ten = range(0, 10);
    const Expect none{0, 0, false, 0, 0, false};
    // Frame 0 expects no picture in any row, as there is no earlier frame to compare with. Length
    // matters too: with 2 and 7 live the outer runs hold two elements and get no picture, while
    // the four elements above a changing 5 do. In the settling row 101 arrives in frame 1, is
    // still left out in frames 2 and 3, and joins in frame 4.
    const Case cases[] = {
        {"a still list is drawn directly once, then kept whole",
         {{ten, {}, none}, {ten, {}, {0, 10, true, 0, 0, false}}, {ten, {}, {0, 10, false, 0, 0, false}}}},
        {"a changing middle: a picture below it and one above it",
         {{with(ten, 5, 100), {}, none},
          {with(ten, 5, 101), {}, {0, 5, true, 6, 10, true}},
          {with(ten, 5, 102), {}, {0, 5, false, 6, 10, false}}}},
        {"live elements are drawn every frame, never kept",
         {{ten, {5}, none}, {ten, {5}, {0, 5, true, 6, 10, true}}, {ten, {5}, {0, 5, false, 6, 10, false}}}},
        {"too short a run is not worth a picture", {{ten, {2, 7}, none}, {ten, {2, 7}, none}}},
        {"a change inside a picture redraws it without that element",
         {{ten, {}, none},
          {ten, {}, {0, 10, true, 0, 0, false}},
          {with(ten, 8, 100), {}, {0, 8, true, 0, 0, false}},
          {with(ten, 8, 101), {}, {0, 8, false, 0, 0, false}}}},
        {"elements that settle join the picture after a few frames, not at once",
         {{with(ten, 5, 100), {}, none},
          {with(ten, 5, 101), {}, {0, 5, true, 6, 10, true}},
          {with(ten, 5, 101), {}, {0, 5, false, 6, 10, false}},
          {with(ten, 5, 101), {}, {0, 5, false, 6, 10, false}},
          {with(ten, 5, 101), {}, {0, 10, true, 0, 0, false}},
          {with(ten, 5, 101), {}, {0, 10, false, 0, 0, false}}}},
        {"a list that grows at the top keeps its picture below",
         {{ten, {}, none},
          {ten, {}, {0, 10, true, 0, 0, false}},
          {range(0, 12), {}, {0, 10, false, 0, 0, false}}}},
        {"a list that grows at the bottom keeps its picture above",
         {{with(ten, 0, 100), {}, none},
          {with(ten, 0, 101), {}, {0, 0, false, 1, 10, true}},
          {[] {
               // Two elements go in below and the old bottom one changes again, giving 7, 8, 102,
               // then 1 to 9. That last run moves from indexes 1..9 to 3..11, so its picture must
               // be matched by content, not by index, to need no redraw.
               std::vector<int> v{7, 8};
               for (int i : with(range(0, 10), 0, 102)) v.push_back(i);
               return v;
           }(),
           {},
           {0, 0, false, 3, 12, false}}}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no row inherits pictures or history from the one before.
        UiLayers layers;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            const Frame& frame = c.frames[f];
            std::vector<char> live(frame.elements.size(), 0);
            for (int i : frame.live) live[i] = 1;
            layers.plan(frame.elements.data(), frame.elements.size(), sizeof(int), live);
            const UiLayers::Layer &b = layers.below(), &a = layers.above();
            const Expect& e = frame.expect;
            SCOPED_TRACE(c.name + ", frame " + std::to_string(f));
            if (e.belowTo > e.belowFrom) {
                EXPECT_EQ(b.from, e.belowFrom);
                EXPECT_EQ(b.to, e.belowTo);
                EXPECT_EQ(b.redraw, e.belowRedraw);
            } else {
                EXPECT_TRUE(b.empty()) << b.from << ".." << b.to;
            }
            if (e.aboveTo > e.aboveFrom) {
                EXPECT_EQ(a.from, e.aboveFrom);
                EXPECT_EQ(a.to, e.aboveTo);
                EXPECT_EQ(a.redraw, e.aboveRedraw);
            } else {
                EXPECT_TRUE(a.empty()) << a.from << ".." << a.to;
            }
        }
    }
}

}  // namespace
}  // namespace colossal
