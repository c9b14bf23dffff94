/*
 * Turns the argument list into an AppOptions and produces the help text. parseOptions walks the
 * arguments once, checks each value as it is read and stops at the first bad one with a message,
 * so out may be partly filled when it returns false. The run mode is settled only after the loop,
 * because it depends on several options that may come in any order. Paths are checked against the
 * file system but nothing is opened.
 */
#include "platform/app/AppOptions.h"

#include <filesystem>
#include <sstream>

#include "platform/console/Console.h"
#include "platform/console/ConsoleText.h"

namespace colossal {

namespace {

namespace fs = std::filesystem;

// Frames shorter than this would make "run 1" take millions of steps; longer ones are clamped anyway.
constexpr double kMinFrameDt = 0.001, kMaxFrameDt = 1.0;

// Empty when path can serve as option's value, else why not. Paths are checked here, before anything
// is opened or created, so that a typo never falls back to a default (the real store, the built data).
std::string badPath(const std::string& option, const std::string& path) {
    if (path.empty()) return option + " needs a path, not an empty one";
    // The error_code overload keeps a path that cannot be examined from throwing out of the option
    // parser.
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (option == "--data") {
        if (!fs::exists(st)) return "--data " + path + ": no such directory";
        if (!fs::is_directory(st)) return "--data " + path + ": not a directory";
    } else if (option == "--script") {
        // The dash stands for standard input, so it is accepted before the file system's answer is
        // considered.
        if (path == "-") return "";
        if (!fs::exists(st)) return "--script " + path + ": no such file";
        if (fs::is_directory(st)) return "--script " + path + ": is a directory";
    } else if (option == "--prefs") {
        // A missing file is fine here, since the store may not have been created yet; only a
        // directory is refused.
        if (fs::is_directory(st)) return "--prefs " + path + ": is a directory";
    }
    return "";
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, AppOptions& out, std::string* error) {
    // Returns false so that callers can write "return fail(...)"; the message is dropped when
    // error is null.
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    bool headless = false, offscreen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it as an option. Whatever comes next
        // is taken, even text that starts with dashes: "--seed --help" fails as a bad seed and
        // does not show the help.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--offscreen") {
            offscreen = true;
        } else if (a == "--check-data") {
            out.checkData = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--script" || a == "--data" || a == "--prefs" || a == "--date" || a == "--seed" ||
                   a == "--start" || a == "--frame-dt" || a == "--size" || a == "--bench-frames") {
            if (!value(v)) return fail(a + " needs a value");
            if (a == "--script" || a == "--data" || a == "--prefs") {
                if (std::string why = badPath(a, v); !why.empty()) return fail(why);
            }
            // An empty start means build index 0 in AppOptions, so an empty argument would quietly
            // open the default scene.
            if (a == "--start" && v.empty()) return fail("--start needs a scene name or build index, not an empty one");
            if (a == "--script") {
                out.script = v;
            } else if (a == "--data") {
                out.dataDir = v;
            } else if (a == "--prefs") {
                out.prefs = v;
            } else if (a == "--start") {
                out.start = v;
            } else if (a == "--date") {
                out.date = parseDate(v);
                if (!out.date) return fail("--date needs a calendar date YYYY-MM-DD, not \"" + v + "\"");
            } else if (a == "--seed") {
                auto n = parseInteger(v);
                // The upper limit is the largest 32-bit unsigned value, tested before the cast so
                // that 4294967296 is refused and does not wrap to 0.
                if (!n || *n < 0 || *n > 0xffffffffLL) return fail("--seed needs a whole number 0..4294967295, not \"" + v + "\"");
                out.seed = static_cast<std::uint32_t>(*n);
            } else if (a == "--frame-dt") {
                auto s = parseNumber(v);
                // Written as the negation of "in range" because every comparison with NaN is
                // false: NaN is refused here, while testing for "below or above" would let it
                // through.
                if (!s || !(*s >= kMinFrameDt && *s <= kMaxFrameDt))
                    return fail("--frame-dt needs seconds from 0.001 to 1, not \"" + v + "\"");
                out.frameDt = *s;
            } else if (a == "--size") {
                size_t x = v.find('x');
                // For "1280x720" the x is at 4, which gives "1280" and "720". With no x the first
                // substr takes the whole text, and the height must be set empty by hand, because
                // npos + 1 wraps to 0 and would read the same number again.
                auto w = parseInteger(v.substr(0, x));
                auto h = x == std::string::npos ? std::nullopt : parseInteger(v.substr(x + 1));
                if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
                    return fail("--size needs WIDTHxHEIGHT in pixels, such as 1280x720, not \"" + v + "\"");
                out.width = static_cast<int>(*w);
                out.height = static_cast<int>(*h);
            } else {
                // Only --bench-frames is left at this point, because the outer condition lists the
                // options that take a value. An option added there needs its own branch above this
                // one. The upper limit also keeps the cast to int in range.
                auto n = parseInteger(v);
                if (!n || *n < 1 || *n > 100000000) return fail("--bench-frames needs a number of frames, not \"" + v + "\"");
                out.benchFrames = static_cast<int>(*n);
            }
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    // Tested after the loop so that the order of the two flags does not matter.
    if (headless && offscreen) return fail("--headless and --offscreen exclude each other");
    out.mode = headless ? AppOptions::Mode::Headless : offscreen ? AppOptions::Mode::Offscreen : AppOptions::Mode::Windowed;
    // A benchmark measures the game loop, not a window's frame pacing.
    if (out.benchFrames > 0 && !offscreen) out.mode = AppOptions::Mode::Headless;
    return true;
}

std::string usageText(const std::string& program) {
    std::ostringstream s;
    // "usage: " is 7 characters and the space after the name is 1, hence the 8: a program called
    // "colossal" gets 16 spaces.
    const std::string pad(program.size() + 8, ' ');  // under the first option
    s << "usage: " << program << " [--headless | --offscreen] [--script FILE|-] [--data DIR] [--prefs PATH|:memory:]\n"
      << pad << "[--date YYYY-MM-DD] [--seed N] [--start SCENE] [--frame-dt SECONDS] [--size WxH]\n"
      << pad << "[--check-data] [--bench-frames N] [--help]\n"
      << "\n"
         "options:\n"
         "  --headless            no window and no rendering; fixed frame time; deterministic\n"
         "  --offscreen           render without a window (screenshots), fixed frame time\n"
         "  --script FILE|-       run console commands from FILE (- reads standard input), one answer line each;\n"
         "                        exits 1 if any expect failed\n"
         "  --data DIR            the data directory (default: the built or installed data)\n"
         "  --prefs PATH          the saved-progress file (default: $XDG_DATA_HOME/" << program << "/prefs.sqlite);\n"
      << "                        :memory: keeps nothing\n"
         "  --date YYYY-MM-DD     today's date for the game (default: the local clock)\n"
         "  --seed N              random seed (default: 1 headless and offscreen, the clock in a window)\n"
         "  --start SCENE         the first scene, by name or build index (default: build index 0)\n"
         "  --frame-dt SECONDS    frame time of headless and offscreen runs (default: 1/60)\n"
         "  --size WxH            window or offscreen size in pixels (default: 1280x720)\n"
         "  --check-data          check every file of the data directory and exit (1 on any error)\n"
         "  --bench-frames N      run N frames of the start scene (headless unless --offscreen), after the\n"
         "                        --script if one is given, and print {\"frames\",\"fps\",\"p50_ms\",\"p99_ms\",...}\n"
         "                        as one JSON line (offscreen: also without the UI, and the time per pass)\n"
         "  --help                this text\n"
         "\n"
         "console commands (scripts, and the backquote console in a window):\n";
    // The command list comes from the console itself, so this text does not need its own copy of
    // it.
    for (const std::string& line : Console::help()) s << "  " << line << "\n";
    return s.str();
}

}  // namespace colossal
