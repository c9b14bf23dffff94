/*
 * Splits command lines into words and converts between text, numbers and JSON. CommandLine keeps
 * the original line and where each word ends, so callers can have a word without its quotes or the
 * raw text after it. tidyNumbers() and approxEqual() work together: the first settles how numbers
 * print, the second compares them by value.
 */
#include "platform/console/ConsoleText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace colossal {

CommandLine::CommandLine(const std::string& line) : line_(line) {
    size_t i = 0;
    while (i < line_.size()) {
        while (i < line_.size() && std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
        if (i >= line_.size()) break;
        Word w;
        if (line_[i] == '"') {
            // A quote opens only at the start of a word and has no escapes: a"b c" is two words,
            // a"b and c".
            size_t close = line_.find('"', i + 1);
            if (close == std::string::npos) {
                // The rest of the line becomes the word, and the flag lets the caller refuse it.
                unterminated_ = true;
                close = line_.size();
            }
            w.text = line_.substr(i + 1, close - i - 1);
            i = close < line_.size() ? close + 1 : close;
        } else {
            size_t start = i;
            while (i < line_.size() && !std::isspace(static_cast<unsigned char>(line_[i]))) ++i;
            w.text = line_.substr(start, i - start);
        }
        w.end = i;
        words_.push_back(std::move(w));
    }
}

std::string CommandLine::rest(size_t n) const {
    if (n >= words_.size()) return "";
    // Starts where the previous word ended, so the quotes of word n are kept.
    return trim(line_.substr(n == 0 ? 0 : words_[n - 1].end));
}

std::string CommandLine::name(size_t n) const {
    // A single last word comes without its quotes; several words come back as typed.
    if (n + 1 == words_.size()) return words_[n].text;
    return rest(n);
}

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::optional<long long> parseInteger(const std::string& s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // The whole text must be used up, so "12x" is refused, as is "+5", which from_chars does not
    // accept.
    if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

std::optional<double> parseNumber(const std::string& s) {
    // strtod would skip leading blanks, so they are refused here.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

void tidyNumbers(OrderedJson& j) {
    if (j.is_structured()) {
        for (auto& e : j) tidyNumbers(e);
        return;
    }
    if (!j.is_number_float()) return;
    double d = j.get<double>();
    if (!std::isfinite(d)) return;
    // Whole values print as whole numbers ([10, 0, -4.5], not [10.0, 0.0, -4.5]); -0 as 0.
    if (std::fabs(d) < 9007199254740992.0 && d == std::trunc(d)) {
        j = static_cast<long long>(d);
        return;
    }
    char buf[64];
    std::to_chars_result r;
    float f = static_cast<float>(d);
    // The float nearest 0.1 becomes 0.1 again; a true double such as 0.1 + 0.2 is cut to 12
    // digits, 0.3.
    if (static_cast<double>(f) == d)
        r = std::to_chars(buf, buf + sizeof buf, f);  // shortest digits that read back as this float
    else
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 12);
    j = std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

bool approxEqual(const OrderedJson& a, const OrderedJson& b, double tolerance) {
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!approxEqual(a[i], b[i], tolerance)) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of a in b is enough; key order does not matter.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !approxEqual(it.value(), *other, tolerance)) return false;
        }
        return true;
    }
    return a == b;
}

// Invalid UTF-8 is replaced because dump() would otherwise throw, and execute() calls this outside
// run()'s handlers.
std::string oneLine(const OrderedJson& j) { return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

}  // namespace colossal
