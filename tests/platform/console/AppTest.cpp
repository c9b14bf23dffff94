// The colossal binary as scripts and CI run it: options, exit codes, determinism, the data check,
// benchmarks and the no-display message.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console/AppOptions.h"
#include "platform/console/Console.h"
#include "platform/core/Log.h"
#include "ScratchDir.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

// The fixture path without its last part, so script arguments such as
// "fixtures/console/failing_expect.txt" and "scripts/console_objects.txt" resolve once colossal()
// has changed into this directory.
const std::string kTestsDir = fs::path(COLOSSAL_FIXTURES_DIR).parent_path().string();
const std::string kFixtureData = COLOSSAL_FIXTURES_DIR "/console/data";
// Date, seed and preferences are fixed here so that a run depends neither on the clock nor on
// stored progress. It is built from kFixtureData and so has to stay below it: globals of one file
// are initialised in the order they are written.
const std::string kScriptArgs = "--headless --prefs :memory: --date 2026-06-01 --seed 1 --data " + kFixtureData;

// The code stays -1 until a normal exit has been seen, so it can't be mistaken for one of the exit
// codes the tests expect.
struct RunResult {
    int code = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike to the caller.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the binary from the tests directory (where scripts name their fixtures) with `env` before it.
RunResult colossal(const std::string& args, const std::string& input = "", const std::string& env = "") {
    // Input and both output streams pass through files in this directory, and the outputs are
    // copied into the result before the function returns, so callers hold no path into it.
    ScratchDir scratch("app");
    const fs::path& dir = scratch.path();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it for reading.
    std::ofstream(dir / "in") << input;
    // The binary keeps its synthesised sounds in the scratch directory, never in the user's cache.
    std::string cmd = "cd '" + kTestsDir + "' && XDG_CACHE_HOME='" + (dir / "cache").string() + "' " + env + " '" +
                      COLOSSAL_BINARY + "' " + args + " < '" +
                      (dir / "in").string() + "' > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    // The return value is a wait status, not the exit code itself, so it has to go through
    // WIFEXITED and WEXITSTATUS before it can be compared with 0, 1 or 2.
    int status = std::system(cmd.c_str());
    RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(dir / "out");
    r.err = readFile(dir / "err");
    return r;
}

// A final newline adds no empty element: "a\nb\n" gives two lines, and empty text gives none. The
// line counts in the tests below rely on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);) out.push_back(l);
    return out;
}

TEST(AppOptions, ReadEveryOption) {
    AppOptions o;
    std::string error;
    // This has to be an ASSERT, since the date and the seed are dereferenced below and would be
    // empty after a refused parse.
    ASSERT_TRUE(parseOptions({"--headless", "--script", "-", "--data", kFixtureData, "--prefs", ":memory:", "--date",
                              "2028-12-31", "--seed", "4294967295", "--start", "Home", "--frame-dt", "0.02",
                              "--size", "800x480"},
                             o, &error))
        << error;
    EXPECT_EQ(o.mode, AppOptions::Mode::Headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.dataDir, kFixtureData);
    EXPECT_EQ(o.prefs, ":memory:");
    // 2028 is a leap year, so with days counted from 1 its last day is 366.
    EXPECT_EQ(o.date->dayOfYear, 366);
    // 4294967295 is the largest 32-bit unsigned value; the test below checks that 4294967296 is
    // refused.
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.start, "Home");
    EXPECT_DOUBLE_EQ(o.frameDt, 0.02);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);

    // With no arguments at all the parse succeeds and leaves the defaults: a window and 60 frames
    // a second.
    AppOptions w;
    ASSERT_TRUE(parseOptions({}, w, &error));
    EXPECT_EQ(w.mode, AppOptions::Mode::Windowed);
    EXPECT_DOUBLE_EQ(w.frameDt, 1.0 / 60);
    AppOptions b;
    ASSERT_TRUE(parseOptions({"--bench-frames", "10"}, b, &error));
    EXPECT_EQ(b.mode, AppOptions::Mode::Headless);  // a benchmark never opens a window
    // An explicit --offscreen outranks the headless mode that a benchmark picks by itself.
    AppOptions bo;
    ASSERT_TRUE(parseOptions({"--offscreen", "--bench-frames", "10"}, bo, &error));
    EXPECT_EQ(bo.mode, AppOptions::Mode::Offscreen);
}

TEST(AppOptions, RefuseBadOnesNamingTheProblem) {
    // Several cases sit just past a limit. 2027 is not a leap year, so 2027-02-29 has the right
    // form but names no day; 4294967296 is one more than a 32-bit seed holds; "0x720" means a
    // width of zero, not a hexadecimal number. A missing value ("needs a value") and an empty one
    // ("needs a path") have different messages.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--script"}, "--script needs a value"},
        {{"--date", "2027-02-29"}, "--date needs a calendar date"},
        {{"--date", "tomorrow"}, "--date needs a calendar date"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "1.5"}, "--seed needs a whole number"},
        {{"--frame-dt", "0"}, "--frame-dt needs seconds"},
        {{"--frame-dt", "abc"}, "--frame-dt needs seconds"},
        {{"--frame-dt", "1e-9"}, "--frame-dt needs seconds"},  // "run 1" would take a billion frames
        {{"--frame-dt", "1.5"}, "--frame-dt needs seconds"},
        {{"--frame-dt", "nan"}, "--frame-dt needs seconds"},
        {{"--data", ""}, "--data needs a path"},
        {{"--data", "/nonexistent/colossal-data"}, "--data /nonexistent/colossal-data: no such directory"},
        {{"--data", "/dev/null"}, "not a directory"},
        {{"--script", ""}, "--script needs a path"},
        {{"--script", "/"}, "--script /: is a directory"},
        {{"--script", "/nonexistent/script.txt"}, "no such file"},
        {{"--prefs", ""}, "--prefs needs a path"},
        {{"--prefs", "/"}, "--prefs /: is a directory"},
        {{"--start", ""}, "--start needs a scene name"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "axb"}, "--size needs WIDTHxHEIGHT"},
        {{"--bench-frames", "0"}, "--bench-frames needs a number of frames"},
    };
    // Each case gets fresh options and a fresh error, so no message can carry over from the case
    // before. The text is matched as a part of the error, which leaves the wording around it free
    // to change.
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, o, &error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << ": " << error;
    }
}

// Exit code 2 stands for a command line that was refused, while 1 is used below for runs that
// started and failed. The complaint goes to stderr and stdout stays empty, so a script reading
// answers never meets it.
TEST(AppBinary, BadOptionsExitWithTwoAndSaySo) {
    RunResult r = colossal("--headless --seed banana");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--seed needs a whole number"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
}

TEST(AppBinary, EmptyAndMissingPathsExitWithTwoBeforeAnythingIsMade) {
    // The input, outputs and cache of each run go to the separate directory made by colossal(), so
    // whatever turns up in here was put there by the binary.
    ScratchDir home("app-home");
    // A path that falls back to a default would write the player's real store: here, under home.
    const std::string env = "env HOME=" + home.str() + " XDG_DATA_HOME=" + home.str();
    const char* cases[][2] = {
        {"--data ''", "--data needs a path"},
        {"--data /nonexistent/colossal-data", "no such directory"},
        {"--start ''", "--start needs a scene name"},
        {"--prefs ''", "--prefs needs a path"},
        {"--script ''", "--script needs a path"},
        {"--script /", "is a directory"},
        {"--frame-dt 1e-9 --script -", "--frame-dt needs seconds"},
    };
    for (const auto& [args, says] : cases) {
        // The quotes in '' are taken off by the shell, which passes a real empty argument. The
        // input matters for the case with "--script -": had the bad frame time been accepted, "run
        // 1" would have left an answer on stdout.
        RunResult r = colossal("--headless " + std::string(args), "run 1\n", env);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find(says), std::string::npos) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args << ": " << r.out;
    }
    EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST(AppBinary, OnAFullDiskTheProgressIsPlayedOnRefusedWritesAreNotOkAndThePlayerIsTold) {
    // Three runs share one store: the first saves 1200 normally, the second tries to save 1300
    // under a file size limit, and the third reads the store without the limit.
    ScratchDir dir("app-full");
    const std::string store = dir / "prefs.sqlite";
    const std::string args = "--headless --date 2026-06-01 --data " + kFixtureData + " --prefs " + store + " --script -";
    ASSERT_EQ(colossal(args, "prefs set Score 1200\n").code, 0);
    // No file may grow past 16 KiB: the answers fit, the store's 32 KiB shared memory does not.
    RunResult full = colossal(args, "events on\nprefs get Score\nprefs set Score 1300\nframes 400\nprefs get Score\n",
                              "ulimit -f 16;");
    // Growing a file past the limit raises SIGXFSZ, which ends a process by default, so a zero
    // code also shows that the run survived the failed write.
    EXPECT_EQ(full.code, 0) << full.err;
    // After the refused write, Score still reads 1300 in the same run: the new value is kept in
    // memory although the store did not take it.
    const std::vector<std::string> expected = {
        R"({"ok":true,"value":true})",
        R"({"ok":true,"value":1200})",
        R"({"ok":false,"error":"prefs set Score: not saved (disk full); it holds for this run only"})",
        R"({"event":"notice","text":"progress cannot be saved: disk full"})",  // once, in 400 frames
        R"({"ok":true,"value":400})",
        R"({"ok":true,"value":1300})",
    };
    std::vector<std::string> out;
    // Audio and scene events depend on the scene being played, not on the store, so they are
    // dropped. Calling rfind with position 0 only tests for a prefix; the notice event does not
    // match and stays in the comparison.
    for (const std::string& l : lines(full.out))
        if (l.rfind(R"({"event":"audio)", 0) != 0 && l.rfind(R"({"event":"scene)", 0) != 0) out.push_back(l);
    EXPECT_EQ(out, expected) << full.out;
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    // A new run without the limit finds the last value that was really saved, 1200 and not 1300.
    EXPECT_EQ(colossal(args, "prefs get Score\n").out, "{\"ok\":true,\"value\":1200}\n");
}

TEST(AppBinary, HelpListsEveryOptionAndEveryCommand) {
    RunResult r = colossal("--help");
    EXPECT_EQ(r.code, 0);
    // The two spaces before and the one after make each name match as a whole: "  --data " is not
    // found inside "  --check-data ".
    for (const char* option : {"--headless", "--offscreen", "--script", "--data", "--prefs", "--date", "--seed",
                               "--start", "--frame-dt", "--size", "--check-data", "--bench-frames", "--help"})
        EXPECT_NE(r.out.find(std::string("  ") + option + " "), std::string::npos) << option;
    // The commands come from the console's own list, so a command added there must also show up in
    // the binary's help without a change to this test.
    for (const std::string& command : Console::help()) EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

TEST(AppBinary, AScriptWithAFailedExpectExitsWithOneAfterRunningToTheEnd) {
    RunResult r = colossal(kScriptArgs + " --script fixtures/console/failing_expect.txt");
    EXPECT_EQ(r.code, 1) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    // The last numbers differ by 0.001, which is more than expect tolerates.
    EXPECT_EQ(out[1], R"({"ok":true,"pass":false,"value":[1,2,3],"expected":[1,2,3.001]})");
    // An error from the checked command makes the expect fail, yet the line keeps "ok":true
    // because the expect itself was well formed.
    EXPECT_EQ(out[2], R"({"ok":true,"pass":false,"error":"no object at /Nope","expected":[1,2,3]})");
    EXPECT_EQ(out[3], R"({"ok":true,"pass":true})");

    RunResult passing = colossal(kScriptArgs + " --script scripts/console_objects.txt");
    EXPECT_EQ(passing.code, 0) << passing.out;
}

TEST(AppBinary, TheSameScriptGivesTheSameOutputEveryRun) {
    // Events, times and the start scene are all in the output; nothing may differ between runs.
    const std::string script =
        "events on\nload Menu\nframes 5\nrun 0.25\ntime\nload-file fixtures/console/ui.json\ntree\n"
        "prefs set A 1\nprefs dump\nscene\nget /Mover\n";
    RunResult a = colossal(kScriptArgs + " --script -", script);
    RunResult b = colossal(kScriptArgs + " --script -", script);
    EXPECT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // The events are a scene.load and a scene.switch for each of the two loads. The start scene
    // opened before "events on" and so adds none.
    EXPECT_EQ(lines(a.out).size(), 15u) << a.out;  // 11 answers and 4 scene events
    EXPECT_NE(a.out.find(R"({"frame":20,)"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find(R"("realtime":0.333333333333,"timeScale":1})"), std::string::npos) << a.out;
}

TEST(AppBinary, FailingCommandsAnswerAsRecorded) {
    RunResult r = colossal(kScriptArgs + " --script scripts/console_errors.txt");
    // Commands answered with "ok":false leave the exit code at 0, unlike a failed expect.
    EXPECT_EQ(r.code, 0);
    // The whole text is compared, so a changed error message or a new line in the script needs the
    // same change in the expected file.
    EXPECT_EQ(r.out, readFile(COLOSSAL_FIXTURES_DIR "/console/console_errors.expected"));
}

TEST(AppBinary, QuitStopsTheScript) {
    // Three commands give two answers: quit answers null, and the frames after it never run.
    RunResult r = colossal(kScriptArgs + " --script -", "frames 1\nquit\nframes 1\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "{\"ok\":true,\"value\":1}\n{\"ok\":true,\"value\":null}\n");
}

TEST(AppBinary, StartsTheSceneAskedForOrBuildIndexZero) {
    EXPECT_EQ(colossal(kScriptArgs + " --script -", "scene name\n").out, "{\"ok\":true,\"value\":\"Menu\"}\n");
    EXPECT_EQ(colossal(kScriptArgs + " --start Empty --script -", "scene name\n").out, "{\"ok\":true,\"value\":\"Empty\"}\n");
    EXPECT_EQ(colossal(kScriptArgs + " --start 1 --script -", "scene index\n").out, "{\"ok\":true,\"value\":1}\n");
    // An unknown scene gives 1 and not 2, because the option itself is well formed. The script's
    // own command is never answered.
    RunResult missing = colossal(kScriptArgs + " --start Attic --script -", "scene\n");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("Attic"), std::string::npos);
    EXPECT_TRUE(missing.out.empty());
}

TEST(AppBinary, TheFrameTimeAndSeedComeFromTheCommandLine) {
    RunResult r = colossal(kScriptArgs + " --frame-dt 0.1 --script -", "frames 3\ntime realtime\n");
    // Adding 0.1 three times in doubles gives 0.30000000000000004, so this also checks that
    // answers are rounded when written.
    EXPECT_EQ(lines(r.out).at(1), "{\"ok\":true,\"value\":0.3}");
}

TEST(AppBinary, CheckDataNamesEveryBrokenFileAndPassesGoodData) {
    RunResult bad = colossal("--check-data --data " COLOSSAL_FIXTURES_DIR "/console/broken");
    EXPECT_EQ(bad.code, 1);
    auto out = lines(bad.out);
    // One line for each broken file, and the check goes on after the first. The indexes below rely
    // on bad.json being reported before typo.json.
    ASSERT_EQ(out.size(), 2u) << bad.out;
    EXPECT_NE(out[0].find("scenes/bad.json"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("NoSuchComponent"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("scenes/typo.json"), std::string::npos) << out[1];
    EXPECT_NE(out[1].find("fillAmount"), std::string::npos) << out[1];

    RunResult good = colossal("--check-data --data " + kFixtureData);
    EXPECT_EQ(good.code, 0) << good.out;
    // The count covers the fixture directory, so adding a data file there changes this text.
    EXPECT_EQ(good.out, "data ok: 5 files\n");

    // A missing directory is refused as a bad option, hence 2; data that was found but is broken
    // gives 1.
    RunResult none = colossal("--check-data --data /nonexistent/colossal-data");
    EXPECT_EQ(none.code, 2);
}

TEST(AppBinary, BenchmarksPrintOneJsonLine) {
    RunResult r = colossal("--bench-frames 30 --start Menu --prefs :memory: --data " + kFixtureData);
    EXPECT_EQ(r.code, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 1u) << r.out;
    Json j = Json::parse(out[0]);
    EXPECT_EQ(j["frames"], 30);
    EXPECT_GT(j["fps"].get<double>(), 0);
    // Timings vary from machine to machine, so only relations that hold for any run are checked.
    EXPECT_GE(j["p99_ms"].get<double>(), j["p50_ms"].get<double>());
    EXPECT_FALSE(j.contains("render_p50_ms"));  // nothing renders headless

    RunResult empty = colossal("--bench-frames 5 --prefs :memory: --data " COLOSSAL_FIXTURES_DIR "/console/broken");
    EXPECT_EQ(empty.code, 1);
}

// A benchmark's script sets the scene up before the timed frames and prints nothing of its own; a script
// whose expect fails measures nothing.
TEST(AppBinary, BenchmarksRunTheirScriptFirst) {
    const std::string args = "--bench-frames 20 --script - --prefs :memory: --data " + kFixtureData;
    RunResult r = colossal(args, "load 1\nframes 5\nexpect scene name == \"Empty\"\n");
    EXPECT_EQ(r.code, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 1u) << r.out;
    // The 5 frames run by the script are not counted among the 20 that are measured.
    EXPECT_EQ(Json::parse(out[0])["frames"], 20);

    // Without the load the start scene is still open, so the expect fails. The run then ends with
    // 1, leaves stdout without a result line and gives the reason on stderr.
    RunResult failing = colossal(args, "expect scene name == \"Empty\"\n");  // still the Menu
    EXPECT_EQ(failing.code, 1);
    EXPECT_TRUE(failing.out.empty()) << failing.out;
    EXPECT_NE(failing.err.find("expect"), std::string::npos) << failing.err;
}

TEST(AppBinary, WithoutADisplayTheWindowedGameNamesTheOtherModes) {
    // Unsetting both variables hides any display of the machine running the test, and naming the
    // x11 driver keeps SDL from falling back to one that needs no display.
    RunResult r = colossal("--prefs :memory: --data " + kFixtureData, "",
                     "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--offscreen"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace colossal
