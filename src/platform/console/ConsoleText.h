#pragma once
// The text side of the console: splitting a command line, reading numbers, tidying values for
// output and comparing them for `expect`.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace colossal {

using OrderedJson = nlohmann::ordered_json;

// A command line split at spaces; "double quotes" keep spaces inside one word.
class CommandLine {
public:
    explicit CommandLine(const std::string& line);
    size_t size() const { return words_.size(); }
    bool unterminatedQuote() const { return unterminated_; }
    const std::string& operator[](size_t i) const { return words_[i].text; }
    // Everything after the first n words, as typed but trimmed (a JSON value).
    std::string rest(size_t n) const;
    // Everything after the first n words as one name: a single "quoted" word loses its quotes, and
    // unquoted names may contain spaces.
    std::string name(size_t n) const;

private:
    struct Word {
        std::string text;
        size_t end;  // offset in the line just past the word
    };
    std::string line_;
    std::vector<Word> words_;
    bool unterminated_ = false;
};

std::string trim(const std::string& s);
std::optional<long long> parseInteger(const std::string& s);
std::optional<double> parseNumber(const std::string& s);  // finite numbers only

// Floats that came from single-precision fields print with their shortest digits, whole values as
// whole numbers.
void tidyNumbers(OrderedJson& j);
// Equal, with numbers within `tolerance` of each other, recursively through arrays and objects.
bool approxEqual(const OrderedJson& a, const OrderedJson& b, double tolerance = 1e-4);
// One line, never throwing on bad UTF-8.
std::string oneLine(const OrderedJson& j);

}  // namespace colossal
