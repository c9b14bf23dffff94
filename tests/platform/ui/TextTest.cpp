/*
 * Checks how styled text, alignment names and fill amounts behave, without an engine, scene or
 * window. Markup strings go through parseRichText directly and then through a Text component,
 * which must derive its runs from its current fields. The remaining tests send names through Codec
 * in both directions and push out-of-range numbers into Image and Slider, which must keep to the
 * same limits.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace colossal::test {
namespace {

// One expected run. The defaults equal the base style passed to parseRichText, so a case spells
// out only what its tags change; size has no default and is given in every case.
struct ExpectedRun {
    std::string text;
    float size;
    bool bold = false;
    Color color{0, 0, 0, 1};
};

TEST(RichText, TagsAreAppliedNotShown) {
    const Color red{1, 0, 0, 1}, black{0, 0, 0, 1};
    // Tags nest: in "a <size=20>b <b>c</b></size> d" the "c" is both 20 and bold, and " d" falls
    // back to 32. A tag that is unknown, malformed or closes nothing open stays as literal text,
    // and an empty run is not emitted.
    struct Case {
        const char* text;
        std::vector<ExpectedRun> runs;
    } cases[] = {
        {"<size=35>50%</size>", {{"50%", 35}}},
        {"Score: <b>12</b>", {{"Score: ", 32}, {"12", 32, true}}},
        {"<color=#ff0000>hot</color> cold", {{"hot", 32, false, red}, {" cold", 32}}},
        {"a <size=20>b <b>c</b></size> d", {{"a ", 32}, {"b ", 20}, {"c", 20, true}, {" d", 32}}},
        {"<size=\"40\">q</size>", {{"q", 40}}},
        {"<size=35>left open", {{"left open", 35}}},
        {"5 < 6 <unknown> x", {{"5 < 6 <unknown> x", 32}}},
        {"</size>stray", {{"</size>stray", 32}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", 32}}},
        {"<b>mis</size>matched</b>", {{"mis</size>matched", 32, true}}},
        {"<b></b>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> got;
        parseRichText(c.text, TextStyle{32, black, false, false}, got);
        // Must stop here on a mismatch, since the loop below indexes c.runs by the size of got.
        ASSERT_EQ(got.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.runs[i].text) << c.text;
            EXPECT_FLOAT_EQ(got[i].style.size, c.runs[i].size) << c.text;
            EXPECT_EQ(got[i].style.bold, c.runs[i].bold) << c.text;
            EXPECT_EQ(got[i].style.color, c.runs[i].color) << c.text;
        }
    }
}

TEST(TextComponent, PlainTextAndRunsFollowTheTextAndStyle) {
    Text t;
    t.text = "<size=35>50%</size>";
    ASSERT_EQ(t.runs().size(), 1u);
    EXPECT_EQ(t.runs()[0].text, "50%");
    EXPECT_FLOAT_EQ(t.runs()[0].style.size, 35);
    EXPECT_EQ(t.plainText(), "50%");
    // Changed text and style show in the runs without being told.
    t.text = "<size=35>51%</size> done";
    // The tagged run keeps its own 35, while the untagged " done" takes the new font size and
    // colour.
    t.fontSize = 20;
    t.color = {0, 1, 0, 1};
    ASSERT_EQ(t.runs().size(), 2u);
    EXPECT_EQ(t.runs()[0].text, "51%");
    EXPECT_FLOAT_EQ(t.runs()[1].style.size, 20);
    EXPECT_EQ(t.runs()[1].style.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(t.plainText(), "51% done");
}

TEST(TextComponent, AlignmentNamesMapToTheNineCells) {
    const char* names[] = {"upper-left",   "upper-center", "upper-right",  "middle-left", "center",
                           "middle-right", "lower-left",   "lower-center", "lower-right"};
    // The enum values run row by row, three to a row, so "middle-right" is 1 * 3 + 2 = 5.
    // Reordering the enumerators breaks this.
    for (int i = 0; i < 9; ++i) {
        TextAlign a{};
        Codec<TextAlign>::fromJson(Json(names[i]), a, nullptr);
        EXPECT_EQ(static_cast<int>(a), i);
        EXPECT_EQ(Codec<TextAlign>::toJson(a), names[i]);
    }
    TextAlign a{};
    // Accepted when reading only; the same value is written back as "center".
    Codec<TextAlign>::fromJson(Json("middle-center"), a, nullptr);
    EXPECT_EQ(a, TextAlign::Center);
    EXPECT_THROW(Codec<TextAlign>::fromJson(Json("top"), a, nullptr), DataError);
    EXPECT_THROW(Codec<TextAlign>::fromJson(Json(3), a, nullptr), DataError);
}

TEST(ImageFillAmount, StaysWithinZeroAndOne) {
    struct Case {
        float set, kept;
    } cases[] = {{0.4f, 0.4f}, {1.7f, 1}, {-0.2f, 0}, {0, 0}, {1, 1}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        Image img;
        img.setFillAmount(c.set);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.kept) << c.set;
        Slider s;
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.kept) << c.set;
    }
    // Raised by small steps, a slider stops at exactly 1 (a held load waits for that).
    Slider s;
    // 700 steps of 1/600 would add up to about 1.17, so the last steps push against the limit. The
    // check below is exact, with no float tolerance.
    for (int i = 0; i < 700; ++i) s.setValue(s.value() + 0.1f * (1.0f / 60));
    EXPECT_EQ(s.value(), 1.0f);
}

TEST(ImageFillAmount, FillMethodNoneDrawsWhole) {
    Image img;
    img.setFillAmount(0.25f);
    // The stored 0.25 is kept but has no effect until a fill method is chosen, as the loop below
    // does.
    EXPECT_FLOAT_EQ(img.displayFill(), 1);
    for (auto [name, method] :
         {std::pair{"horizontal", ImageFill::Horizontal}, std::pair{"vertical", ImageFill::Vertical},
          std::pair{"radial", ImageFill::Radial}}) {
        Codec<ImageFill>::fromJson(Json(name), img.fillMethod, nullptr);
        EXPECT_EQ(img.fillMethod, method);
        EXPECT_FLOAT_EQ(img.displayFill(), 0.25f);
    }
    EXPECT_THROW(Codec<ImageFill>::fromJson(Json("diagonal"), img.fillMethod, nullptr), DataError);
}

}  // namespace
}  // namespace colossal::test
