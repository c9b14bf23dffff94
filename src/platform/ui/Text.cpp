/*
 * Converts alignments to and from their names, and caches the styled runs of a text, which
 * plainText joins again.
 */
#include "platform/ui/Text.h"

namespace colossal {
namespace {
// Indexed by the enum's value, so the order here must match TextAlign.
const char* const kAlignNames[] = {"upper-left",   "upper-center", "upper-right",  "middle-left", "center",
                                   "middle-right", "lower-left",   "lower-center", "lower-right"};
}

Json Codec<TextAlign>::toJson(TextAlign a) { return kAlignNames[static_cast<int>(a)]; }

void Codec<TextAlign>::fromJson(const Json& j, TextAlign& a, ValueContext*) {
    const std::string s = j.is_string() ? j.get<std::string>() : "";
    for (int i = 0; i < 9; ++i)
        if (s == kAlignNames[i]) {
            a = static_cast<TextAlign>(i);
            return;
        }
    // Accepted on reading only; toJson writes this alignment as "center".
    if (s == "middle-center") {
        a = TextAlign::Center;
        return;
    }
    throw DataError("expected an alignment: upper-left .. lower-right, or center");
}

const std::vector<TextRun>& Text::runs() const {
    // There is no italic field, so a run becomes italic only through a tag.
    TextStyle style{static_cast<float>(fontSize), color, bold, false};
    // The fields are public and change without notice, hence the comparison with the inputs of the
    // last parse. A reference returned earlier sees the new runs after a reparse.
    if (!parsed_ || style != parsedStyle_ || text != parsedText_) {
        parseRichText(text, style, runs_);
        parsedText_ = text;
        parsedStyle_ = style;
        parsed_ = true;
    }
    return runs_;
}

std::string Text::plainText() const {
    std::string s;
    for (const TextRun& r : runs()) s += r.text;
    return s;
}

void Text::describe(Describe<Text>& d) {
    COLOSSAL_FIELDS(d, text, fontSize, color, alignment, bold);
    COLOSSAL_RANGE(d, 1, 1000, fontSize);
    d.readOnly("plainText", &Text::plainText);
}

}  // namespace colossal
