#pragma once
// Rich-text tags inside a Text's string: <size=N>, <color=#rrggbb[aa]>, <b>, <i> and their closing
// tags, nested. They are applied, not shown; anything else in angle brackets stays as written.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace colossal {

struct TextStyle {
    float size = 32;  // canvas units
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    TextStyle style;
};

// Splits text into runs, starting from the base style. Adjacent runs of one style are merged and
// empty runs dropped.
void parseRichText(const std::string& text, const TextStyle& base, std::vector<TextRun>& out);
// The text with its tags removed.
std::string stripRichText(const std::string& text);

}  // namespace colossal
