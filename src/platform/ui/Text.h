#pragma once
// A string drawn in the element's rect: size, colour, alignment and weight, with rich-text tags
// (RichText.h) applied. The renderer draws runs(); the console reads plainText.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RichText.h"

namespace colossal {

// Where the text sits in its rect; the values are 0..8 row-major from the upper left.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    Center,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <>
struct Codec<TextAlign> {
    static Json toJson(TextAlign a);
    // "upper-left", "upper-center", "upper-right", "middle-left", "center" (or "middle-center"),
    // "middle-right", "lower-left", "lower-center", "lower-right".
    static void fromJson(const Json& j, TextAlign& a, ValueContext*);
};

class Text : public Component {
public:
    std::string text;
    int fontSize = 32;  // canvas units
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAlign alignment = TextAlign::Center;
    bool bold = false;

    // The text split into styled runs; parsed again only when the text or the style has changed.
    const std::vector<TextRun>& runs() const;
    std::string plainText() const;
    int alignIndex() const { return static_cast<int>(alignment); }
    static void describe(Describe<Text>& d);

private:
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable TextStyle parsedStyle_;
    mutable bool parsed_ = false;
};

}  // namespace colossal
