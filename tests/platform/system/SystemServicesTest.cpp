/*
 * Checks the services a game asks of its platform: calendar dates, seeded random numbers, the test
 * for web addresses, and the opening of such an address in another program. The headless services
 * report what they would have done as log events, which EventLog gathers through the log's sink.
 * For the desktop services a small script takes the browser's place and writes down its arguments,
 * and the tests wait for that file, because the started program runs on its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/system/BasicServices.h"
#include "platform/system/DesktopServices.h"
#include "platform/system/Spawn.h"
#include "ScratchDir.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

// Collects the engine events emitted while it lives.
struct EventLog {
    std::vector<Json> events;
    EventLog() {
        // The log's settings are shared by the whole process, so the destructor must put them
        // back. It clears the sink whoever set it, so two of these should not live at once.
        Log::setQuiet(true);
        // The sink holds a pointer to this object: a copy would not receive events, and the sink
        // must be gone before the object is.
        Log::setSink([this](const Json& e) { events.push_back(e); });
    }
    ~EventLog() {
        Log::setSink(nullptr);
        Log::setQuiet(false);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        // An event without a name is listed as an empty string, so positions here match those in
        // `events`.
        for (auto& e : events) n.push_back(e.value("event", ""));
        return n;
    }
};

// A stand-in browser: appends its argument count and each argument on its own line to `out`.
fs::path recordingProgram(const fs::path& dir, const fs::path& out) {
    fs::path p = dir / "record-args";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is started. printf repeats its format for each argument, which puts one on each
    // line, and appending makes a second, unwanted start show up as extra lines.
    std::ofstream(p) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << out.string() << "'\n";
    // Without the execute permission the script could not be started as a program.
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

std::string waitForFile(const fs::path& p) {
    // Waits at most 500 times 10 ms, about 5 seconds. If the file never appears the result is an
    // empty string, and the caller's comparison fails instead of the test hanging.
    for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The writer may still be finishing its line.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rows cover the leap year rule: 2028 is a leap year, so March 1 is day 31 + 29 + 1 = 61; 2000
// is one because 400 divides it, and 1900 is not. Fields must have their full width and nothing
// may follow the day. The 0 of an invalid row is never compared.
TEST(LocalDate, ParsesCalendarDatesAndCountsTheDayOfTheYear) {
    struct Case {
        const char* text;
        bool valid;
        int dayOfYear;
    } cases[] = {
        {"2026-01-01", true, 1},   {"2026-06-01", true, 152},  {"2026-12-31", true, 365},
        {"2028-02-29", true, 60},  {"2028-03-01", true, 61},   {"2028-12-31", true, 366},
        {"2000-02-29", true, 60},  {"1900-02-29", false, 0},   {"2027-02-29", false, 0},
        {"2026-04-31", false, 0},  {"2026-13-01", false, 0},   {"2026-00-10", false, 0},
        {"2026-06-00", false, 0},  {"2026-6-1", false, 0},     {"2026-06-01x", false, 0},
        {"2026/06/01", false, 0},  {"", false, 0},             {"+026-06-01", false, 0},
    };
    for (const Case& c : cases) {
        auto d = parseDate(c.text);
        ASSERT_EQ(d.has_value(), c.valid) << c.text;
        if (d) {
            EXPECT_EQ(d->dayOfYear, c.dayOfYear) << c.text;
        }
    }
    // Can be read without a check of its own, as the table above has already asserted that this
    // date parses.
    auto d = parseDate("2028-12-31");
    EXPECT_EQ(d->year, 2028);
    EXPECT_EQ(d->month, 12);
    EXPECT_EQ(d->day, 31);
}

TEST(LocalDate, AFixedDateReplacesTheClockAndTheClockAgreesWithItself) {
    BasicServices fixed(1, parseDate("2028-12-31"));
    EXPECT_EQ(fixed.date().dayOfYear, 366);
    EXPECT_EQ(fixed.date().year, 2028);
    // The text carries no time of day, so a fixed date reports hour 0.
    EXPECT_EQ(fixed.date().hour, 0);

    // One reading supplies all the fields, so a midnight passing during the test cannot make them
    // disagree.
    LocalDate now = BasicServices().date();
    EXPECT_EQ(now.dayOfYear, dayOfYear(now.year, now.month, now.day));
    EXPECT_GE(now.year, 2024);
}

TEST(RandomNumbers, TheSameSeedGivesTheSameSequence) {
    BasicServices a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        // Each call moves the generator on, so both must be asked for floats and whole numbers in
        // the same order to stay in step.
        float fa = a.range(-5.0f, 5.0f);
        EXPECT_EQ(fa, b.range(-5.0f, 5.0f));
        int ia = a.range(0, 1000);
        EXPECT_EQ(ia, b.range(0, 1000));
        // The || stops drawing from c once a difference is known, so c falls out of step with the
        // others. That does no harm, since a single difference is enough.
        differs = differs || fa != c.range(-5.0f, 5.0f) || ia != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomNumbers, WholeNumbersExcludeTheUpperBoundAndCoverTheRest) {
    BasicServices s(7);
    // Eleven slots give the values 1 to 9 their own index. The two ASSERTs come before the count,
    // so a value out of range ends the test and is not used as an index.
    std::vector<int> seen(11, 0);
    for (int i = 0; i < 5000; ++i) {
        int v = s.range(1, 10);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 9);
        ++seen[v];
    }
    for (int v = 1; v <= 9; ++v) EXPECT_GT(seen[v], 0) << v;
    // An empty or reversed whole-number range gives its first argument, unlike the float version,
    // which accepts bounds in either order.
    EXPECT_EQ(s.range(5, 5), 5);
    EXPECT_EQ(s.range(5, 3), 5);
}

TEST(RandomNumbers, FloatsStayInsideTheRangeBothWays) {
    BasicServices s(9);
    for (int i = 0; i < 5000; ++i) {
        float v = s.range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        float r = s.range(3.0f, 2.0f);  // reversed bounds still land between them
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_EQ(s.range(4.5f, 4.5f), 4.5f);
}

// What decides is the scheme in any letter case, a host, and the absence of white space. Shell
// characters are no ground for refusal: the row with $(touch...) is accepted, and the browser test
// below shows such text arriving as plain data.
TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool open;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://x", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://example.com/?q=$(touch${IFS}x);echo${IFS}`id`|cat&'\"<>", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {" http://x", false},
        {"http://x y", false},
        {"http://x\n", false},
        {"http://x\tz", false},
        {"http://", false},
        {"http:///path", false},
        {"https:/example.com", false},
        {"", false},
        {"--help", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.open) << c.url;
}

TEST(HeadlessServices, RecordEventsInsteadOfActing) {
    EventLog log;
    BasicServices s;
    int qualitySeen = -1;
    s.onQuality = [&](int q) { qualitySeen = q; };

    EXPECT_FALSE(s.openUrl("https://example.com/a b"));  // a space: refused
    EXPECT_FALSE(s.openUrl("javascript:alert(1)"));
    EXPECT_TRUE(s.openUrl("https://example.com/store"));
    EXPECT_FALSE(s.quitRequested());
    s.quit();
    EXPECT_TRUE(s.quitRequested());
    s.setQuality(3);
    EXPECT_EQ(s.quality(), 3);
    EXPECT_EQ(qualitySeen, 3);

    // The two refused addresses leave a warning each, so the opened address is event 2 and the
    // quality change event 4.
    EXPECT_EQ(log.names(), (std::vector<std::string>{"warning", "warning", "url.open", "app.quit", "quality.set"}));
    EXPECT_EQ(log.events[2]["url"], "https://example.com/store");
    EXPECT_EQ(log.events[4]["level"], 3);
}

TEST(HeadlessServices, SwitchesReachTheirCallbacksAndReachabilityIsSettable) {
    BasicServices s;
    std::vector<std::string> calls;
    s.onVsync = [&](bool on) { calls.push_back(on ? "vsync on" : "vsync off"); };
    s.onKeepAwake = [&](bool on) { calls.push_back(on ? "awake on" : "awake off"); };
    s.setVsync(false);
    s.keepScreenAwake(true);
    EXPECT_FALSE(s.vsync());
    EXPECT_TRUE(s.screenKeptAwake());
    EXPECT_EQ(calls, (std::vector<std::string>{"vsync off", "awake on"}));

    EXPECT_TRUE(s.networkReachable());
    s.setNetworkReachable(false);
    EXPECT_FALSE(s.networkReachable());
}

TEST(DesktopServices, TheBrowserGetsTheAddressAsOneArgumentWithoutAShell) {
    EventLog log;
    ScratchDir scratch("browser");
    const fs::path& dir = scratch.path();
    fs::path out = dir / "args.txt";
    fs::path marker = dir / "pwned";
    DesktopServices s;
    // openUrl starts whatever program is named here, so the recorder receives what a browser
    // would.
    s.browser = recordingProgram(dir, out).string();

    const std::string refused = "file://" + marker.string();
    // Spaces would make it no address at all; ${IFS} stands in for them wherever a shell would look.
    const std::string touch = "touch${IFS}" + marker.string();
    const std::string url = "https://example.com/?a=1&b=$(" + touch + ");" + touch + "|`" + touch + "`&&" + touch;
    // Goes first, so a start for the refused address would add its own lines to the file compared
    // below.
    EXPECT_FALSE(s.openUrl(refused));
    EXPECT_TRUE(s.openUrl(url));
    // Only the allowed address was handed on, whole, as the single argument.
    EXPECT_EQ(waitForFile(out), "1\n" + url + "\n");
    // Checked after the recorder has written its file, when the program has certainly been
    // started. The marker would exist if a shell had run one of the embedded touch commands.
    EXPECT_FALSE(fs::exists(marker));
}

TEST(Spawn, KeepsEveryArgumentWholeAndReportsAMissingProgram) {
    ScratchDir scratch("spawn");
    const fs::path& dir = scratch.path();
    fs::path out = dir / "args.txt";
    fs::path program = recordingProgram(dir, out);
    // The count leaves out the program name, hence 4. The empty argument must survive as a blank
    // line, and * and $HOME must arrive unexpanded.
    ASSERT_TRUE(spawnDetached({program.string(), "two words", "", "*", "$HOME"}));
    EXPECT_EQ(waitForFile(out), "4\ntwo words\n\n*\n$HOME\n");

    std::string why;
    EXPECT_FALSE(spawnDetached({"colossal-no-such-program-here"}, &why));
    EXPECT_NE(why.find("colossal-no-such-program-here"), std::string::npos);
    // With an empty list there is no program to start, which is a failure and not a crash.
    EXPECT_FALSE(spawnDetached({}, &why));
}

}  // namespace
}  // namespace colossal
