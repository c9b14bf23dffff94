/*
 * Splits marked-up text into runs of one style each. parseRichText looks for bracketed pieces,
 * parseTag decides whether a piece is a known tag, and append emits the text between tags. A stack
 * of replaced styles lets a closing tag restore what was in force before its opening. Whatever is
 * not accepted as a tag stays in the text, so malformed markup is shown and raises no error.
 */
#include "platform/ui/RichText.h"

#include <cstdlib>

#include "platform/core/Codec.h"

namespace colossal {
namespace {

enum class Tag { None, Bold, Italic, Size, Color };

struct Parsed {
    // None means the piece is not a tag and must be shown as written.
    Tag tag = Tag::None;
    bool closing = false;
    float size = 0;
    Color color;
};

bool parseColor(const std::string& v, Color& c) {
    static const struct {
        const char* name;
        Color color;
    } named[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                 {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},
                 {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                 {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (auto& n : named)
        if (v == n.name) {
            c = n.color;
            return true;
        }
    // Other values go to the colour codec, whose exception becomes false here, so a bad colour
    // leaves the tag as text.
    try {
        Codec<Color>::fromJson(Json(v), c, nullptr);
        return true;
    } catch (const DataError&) {
        return false;
    }
}

// The tag's inside, without the brackets: "b", "/size", "size=35", "color=#ff0000".
Parsed parseTag(std::string body) {
    Parsed p;
    if (!body.empty() && body[0] == '/') {
        p.closing = true;
        body.erase(0, 1);
    }
    std::string name = body, value;
    if (size_t eq = body.find('='); eq != std::string::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        // The size test keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
    }
    // A closing tag carries no value, so "/size=35" is not a tag.
    if (p.closing && !value.empty()) return {};
    if (name == "b") p.tag = Tag::Bold;
    if (name == "i") p.tag = Tag::Italic;
    if (name == "size") {
        if (p.closing) {
            p.tag = Tag::Size;
        } else if (!value.empty()) {
            char* end = nullptr;
            p.size = std::strtof(value.c_str(), &end);
            // The whole value must be a number: "35" passes, while "35px" stops at the "p" and is
            // left as text.
            if (end && *end == '\0' && p.size > 0) p.tag = Tag::Size;
        }
    }
    if (name == "color") {
        if (p.closing || parseColor(value, p.color)) p.tag = Tag::Color;
    }
    if ((p.tag == Tag::Bold || p.tag == Tag::Italic) && !value.empty()) return {};
    return p;
}

void append(std::vector<TextRun>& out, const std::string& text, size_t from, size_t to, const TextStyle& s) {
    if (to <= from) return;
    // Joins neighbours of equal style, so a tag that changes nothing does not split a run.
    if (!out.empty() && out.back().style == s) {
        out.back().text.append(text, from, to - from);
        return;
    }
    out.push_back({text.substr(from, to - from), s});
}

}  // namespace

void parseRichText(const std::string& text, const TextStyle& base, std::vector<TextRun>& out) {
    out.clear();
    // Each open tag remembers the style it replaced; a closing tag ends only the innermost tag, and
    // only when it is of the same kind (otherwise it is shown as written).
    struct Open {
        Tag tag;
        TextStyle before;
    };
    std::vector<Open> open;
    TextStyle style = base;
    size_t runStart = 0;
    // Text from runStart up to i has been scanned but not yet emitted. For "a<b>c</b>" the loop
    // emits "a" in the base style, then "c" in bold, and ends with runStart at 9, the end of the
    // text.
    for (size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1)) {
        size_t close = text.find('>', i + 1);
        if (close == std::string::npos) break;
        Parsed p = parseTag(text.substr(i + 1, close - i - 1));
        // runStart stays put, so the rejected piece joins the next run. The search resumes just
        // after this "<", which lets "<<b>" show one "<" and still open bold.
        if (p.tag == Tag::None || (p.closing && (open.empty() || open.back().tag != p.tag))) continue;
        append(out, text, runStart, i, style);
        if (p.closing) {
            style = open.back().before;
            open.pop_back();
        } else {
            // Saves the style before changing it, so the matching close undoes this tag alone.
            open.push_back({p.tag, style});
            if (p.tag == Tag::Bold) style.bold = true;
            if (p.tag == Tag::Italic) style.italic = true;
            if (p.tag == Tag::Size) style.size = p.size;
            if (p.tag == Tag::Color) style.color = p.color;
        }
        runStart = close + 1;
        i = close;
    }
    // Emits the tail; a tag left open applies to the end of the text.
    append(out, text, runStart, text.size(), style);
}

std::string stripRichText(const std::string& text) {
    std::vector<TextRun> runs;
    // Uses the same parser as display, so only accepted tags vanish and rejected ones remain in
    // the result.
    parseRichText(text, TextStyle{}, runs);
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

}  // namespace colossal
