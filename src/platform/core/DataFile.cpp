/*
 * Turns a file into a checked JSON document in stages: status and size tests, a bounded read, the
 * parse, then a walk over the result. Failures come out as DataError starting with `shown`, while
 * `path` serves only to reach the file. The walk keeps its own stack of iterators, with a parallel
 * list of steps that supplies the location for messages.
 */
#include "platform/core/DataFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace colossal {
namespace {

// "/objects/0/children/3": where a walk stands, for messages; long paths keep their start and end.
std::string jsonPath(const std::vector<std::string>& steps) {
    std::string p;
    for (size_t i = 0; i < steps.size(); ++i) {
        // With 20 steps this prints 0 to 5, then "/...", then 14 to 19; with 13 only step 6 is
        // dropped.
        if (steps.size() > 12 && i == 6) {
            p += "/...";
            i = steps.size() - 6;
        }
        p += "/" + steps[i];
    }
    return p.empty() ? "/" : p;
}

std::string shortened(const std::string& s) { return s.size() <= 40 ? s : s.substr(0, 40) + "..."; }

}  // namespace

void checkJsonBounds(const Json& doc, const std::string& shown) {
    struct Frame {
        const Json* value;
        Json::const_iterator next;
    };
    std::vector<Frame> stack;
    std::vector<std::string> steps;  // the key or index leading to each frame but the first
    auto fail = [&](const std::string& what) {
        throw DataError(shown + ": " + jsonPath(steps) + ": " + what);
    };
    // Returns true only when it pushed a frame, which tells the caller whether the step just added
    // must stay. The depth test comes before the push, so 64 nested levels pass and the 65th
    // fails.
    auto enter = [&](const Json& v) {
        if (v.is_string() && v.get_ref<const std::string&>().size() > DataLimits::kStringLength)
            fail("a string longer than " + std::to_string(DataLimits::kStringLength) + " characters");
        if (!v.is_structured()) return false;
        if (static_cast<int>(stack.size()) >= DataLimits::kJsonDepth)
            fail("values nest deeper than " + std::to_string(DataLimits::kJsonDepth) + " levels");
        stack.push_back({&v, v.cbegin()});
        return true;
    };
    enter(doc);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.value->cend()) {
            stack.pop_back();
            // The document's own frame has no step, so the list is already empty when that last
            // frame is popped.
            if (!steps.empty()) steps.pop_back();
            continue;
        }
        const bool isObject = f.value->is_object();
        std::string step = isObject ? f.next.key() : std::to_string(f.next - f.value->cbegin());
        const Json& child = *f.next;
        // Advance before calling enter: its push_back may move the stack's storage and leave f
        // dangling.
        ++f.next;
        if (isObject && step.size() > DataLimits::kStringLength)
            fail("a key longer than " + std::to_string(DataLimits::kStringLength) + " characters");
        // Added before enter so that a failure there names the child itself; a scalar pushes no
        // frame, so its step is taken off again at once.
        steps.push_back(shortened(step));
        if (!enter(child)) steps.pop_back();
    }
}

Json parseDataText(const std::string& text, const std::string& shown) {
    // The parser throws even when asked not to for a number too large for a double (-1e3070).
    Json j;
    try {
        // The two flags keep exceptions on and let the parser skip comments.
        j = Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        throw DataError(shown + ": bad JSON: " + e.what());
    }
    checkJsonBounds(j, shown);
    return j;
}

std::string readDataText(const std::string& path, const std::string& shown) {
    std::error_code ec;
    // The error_code overloads report failure through ec instead of throwing filesystem_error, so
    // callers get a DataError.
    fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) throw DataError(shown + ": cannot read the file");
    if (!fs::is_regular_file(st)) throw DataError(shown + ": not a regular file");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) throw DataError(shown + ": cannot read the file");
    if (size > DataLimits::kFileBytes)
        throw DataError(shown + ": larger than " + std::to_string(DataLimits::kFileBytes >> 20) + " MiB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(shown + ": cannot read the file");
    // The size read above may be stale; never read past the limit whatever the file has become.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank from 100 to 60 bytes yields 60, without trailing zeros. The short read
    // also sets the stream's fail state, which skips the growth test below; that test peeks for a
    // further byte after a full read.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in && in.peek() != std::ifstream::traits_type::eof())
        throw DataError(shown + ": the file grew while it was read");
    return text;
}

Json readDataFile(const std::string& path, const std::string& shown) {
    return parseDataText(readDataText(path, shown), shown);
}

}  // namespace colossal
