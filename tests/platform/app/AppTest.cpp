// The colossal binary as scripts and CI run it: options, exit codes, determinism, the data check,
// benchmarks and the no-display message.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <random>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScratchDir.h"
#include "platform/app/AppOptions.h"
#include "platform/console/Console.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;

// The directory above the fixtures. colossal changes into it, so relative paths such as
// "fixtures/console/ui.json" and "scripts/console_errors.txt" resolve wherever the tests are
// started.
const std::string kTestsDir = fs::path(COLOSSAL_FIXTURES_DIR).parent_path().string();
const std::string kFixtureData = COLOSSAL_FIXTURES_DIR "/console/data";
// A fixed date and seed and prefs kept in memory make runs repeatable. It has to stay below
// kFixtureData, because constants in one file are initialised in the order they are written.
const std::string kScriptArgs = "--headless --prefs :memory: --date 2026-06-01 --seed 1 --data " + kFixtureData;

// What one finished run left behind; code stays -1 when there was no normal exit.
struct RunResult {
    int code = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison in the test.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the binary from the tests directory (where scripts name their fixtures) with `env` before it.
RunResult colossal(const std::string& args, const std::string& input = "", const std::string& env = "") {
    ScratchDir scratch("app");
    const fs::path& dir = scratch.path();
    // Input and both outputs go through files, so a long output cannot fill a pipe and block the
    // binary while std::system waits. The temporary stream closes at the end of this statement,
    // which puts the input on disk before the command starts.
    std::ofstream(dir / "in") << input;
    // The binary keeps its synthesised sounds in the scratch directory, never in the user's cache.
    std::string cmd = "cd '" + kTestsDir + "' && XDG_CACHE_HOME='" + (dir / "cache").string() + "' " + env + " '" +
                      COLOSSAL_BINARY + "' " + args + " < '" +
                      (dir / "in").string() + "' > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    // The shell splits args, so a test passes an empty value as ''. env may be a prefix such as
    // "env -u DISPLAY" or a shell command ended by a semicolon, as "ulimit -f 16;", whose limit
    // the binary then inherits.
    int status = std::system(cmd.c_str());
    RunResult r;
    // The exit status has a meaning only after a normal exit; anything else becomes -1, a code no
    // test here expects.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(dir / "out");
    r.err = readFile(dir / "err");
    return r;
}

// A newline at the end adds no empty line, but text after the last newline counts as a line. The
// kill test relies on that to find and drop an answer that was cut short.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);) out.push_back(l);
    return out;
}

TEST(AppOptions, ReadEveryOption) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--headless", "--script", "-", "--data", kFixtureData, "--prefs", ":memory:", "--date",
                              "2028-12-31", "--seed", "4294967295", "--start", "Home", "--frame-dt", "0.02",
                              "--size", "800x480"},
                             o, &error))
        << error;
    EXPECT_EQ(o.mode, AppOptions::Mode::Headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.dataDir, kFixtureData);
    EXPECT_EQ(o.prefs, ":memory:");
    // 31 December is day 366 because 2028 is a leap year.
    EXPECT_EQ(o.date->dayOfYear, 366);
    // The largest seed accepted, 2^32 - 1; the refusal test tries the next number up.
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.start, "Home");
    EXPECT_DOUBLE_EQ(o.frameDt, 0.02);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);

    // No arguments at all is valid and gives the defaults: a window and 60 frames a second.
    AppOptions w;
    ASSERT_TRUE(parseOptions({}, w, &error));
    EXPECT_EQ(w.mode, AppOptions::Mode::Windowed);
    EXPECT_DOUBLE_EQ(w.frameDt, 1.0 / 60);
    AppOptions b;
    ASSERT_TRUE(parseOptions({"--bench-frames", "10"}, b, &error));
    EXPECT_EQ(b.mode, AppOptions::Mode::Headless);  // a benchmark never opens a window
    AppOptions bo;
    ASSERT_TRUE(parseOptions({"--offscreen", "--bench-frames", "10"}, bo, &error));
    EXPECT_EQ(bo.mode, AppOptions::Mode::Offscreen);
}

TEST(AppOptions, RefuseBadOnesNamingTheProblem) {
    // says is a fragment of the message, enough to tell which option is at fault and why. Several
    // rows sit just past a limit: 2027 has no 29 February, and 4294967296 is one more than a
    // 32-bit seed can hold.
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
    for (const Case& c : cases) {
        // Fresh options and a fresh message for each row, so nothing left by an earlier refusal
        // can satisfy this one.
        AppOptions o;
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, o, &error)) << c.args[0];
        EXPECT_NE(error.find(c.says), std::string::npos) << c.args[0] << ": " << error;
    }
}

TEST(AppBinary, BadOptionsExitWithTwoAndSaySo) {
    RunResult r = colossal("--headless --seed banana");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--seed needs a whole number"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos);
    // Errors belong on stderr, so a script reading the answers from stdout does not take one for
    // an answer.
    EXPECT_TRUE(r.out.empty());
}

TEST(AppBinary, EmptyAndMissingPathsExitWithTwoBeforeAnythingIsMade) {
    ScratchDir home("app-home");
    // A path that falls back to a default would write the player's real store: here, under home.
    const std::string env = "env HOME=" + home.str() + " XDG_DATA_HOME=" + home.str();
    // The quotes matter: the shell turns '' into an empty argument, whereas nothing at all would
    // leave the option without a value, which is a different error.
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
        // The script line gives the binary something to answer, so an option wrongly let through
        // would show up as output.
        RunResult r = colossal("--headless " + std::string(args), "run 1\n", env);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find(says), std::string::npos) << args << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << args << ": " << r.out;
    }
    // Checked once after all the rows, so a store or directory made by any of them fails the test.
    EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST(AppBinary, OnAFullDiskTheProgressIsPlayedOnRefusedWritesAreNotOkAndThePlayerIsTold) {
    ScratchDir dir("app-full");
    const std::string store = dir / "prefs.sqlite";
    const std::string args = "--headless --date 2026-06-01 --data " + kFixtureData + " --prefs " + store + " --script -";
    // Runs without the limit, so the store already exists and holds 1200 when the limited run
    // opens it.
    ASSERT_EQ(colossal(args, "prefs set Score 1200\n").code, 0);
    // No file may grow past 16 KiB: the answers fit, the store's 32 KiB shared memory does not.
    RunResult full = colossal(args, "events on\nprefs get Score\nprefs set Score 1300\nframes 400\nprefs get Score\n",
                              "ulimit -f 16;");
    // A refused write is reported in its answer and is not a failure of the run, so the exit code
    // stays 0.
    EXPECT_EQ(full.code, 0) << full.err;
    // The whole conversation in order. The refused 1300 is still what the last read returns, so
    // the game goes on with the new value in memory while the disk keeps the old one.
    const std::vector<std::string> expected = {
        R"({"ok":true,"value":true})",
        R"({"ok":true,"value":1200})",
        R"({"ok":false,"error":"prefs set Score: not saved (disk full); it holds for this run only"})",
        R"({"event":"notice","text":"progress cannot be saved: disk full"})",  // once, in 400 frames
        R"({"ok":true,"value":400})",
        R"({"ok":true,"value":1300})",
    };
    std::vector<std::string> out;
    // With events on, audio and scene events come out as well; they are dropped so the list can be
    // compared whole, which also proves the notice came once. rfind with position 0 matches at the
    // start of the line alone.
    for (const std::string& l : lines(full.out))
        if (l.rfind(R"({"event":"audio)", 0) != 0 && l.rfind(R"({"event":"scene)", 0) != 0) out.push_back(l);
    EXPECT_EQ(out, expected) << full.out;
    // A write refused for lack of room must not be treated as damage, so no file marked corrupt
    // may appear beside the store.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    // A new process without the limit finds 1200: the failed write neither reached the store nor
    // harmed what was there.
    EXPECT_EQ(colossal(args, "prefs get Score\n").out, "{\"ok\":true,\"value\":1200}\n");
}

// The game with its standard input and output on pipes, as a player's session that can be killed.
struct RunningGame {
    // Stays -1 if a pipe or the fork fails, which the test checks before it writes anything.
    pid_t pid = -1;
    // The test's ends of the two pipes: in feeds the game's input, out gives its output.
    int in = -1, out = -1;

    explicit RunningGame(const std::vector<std::string>& args) {
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        pid = ::fork();
        // The child replaces itself with the binary. Should that fail it leaves through _exit, so
        // it does not run on into the test program's own code and clean-up.
        if (pid == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            // Errors are discarded; left unread in a pipe they could fill it and stall the game.
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            // The copies at 0, 1 and 2 are enough. If the game kept the write end of its own input
            // open, it would not see that input end when the test closes its side.
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1], null}) ::close(fd);
            // execv wants pointers to non-const text and a null at the end, but it does not write
            // through them. The strings belong to args, which lives until the call.
            std::vector<char*> argv{const_cast<char*>(COLOSSAL_BINARY)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(COLOSSAL_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        in = toGame[1];
        // With the parent's copy of the game's output end closed just above, the read side reports
        // the end as soon as the game is gone.
        out = fromGame[0];
    }
    // Safe to run after the test's own kill: until waitpid collects it, the dead process keeps its
    // number, so the second signal cannot hit another one. The wait also means the game is fully
    // gone when this returns.
    ~RunningGame() {
        if (in >= 0) ::close(in);
        if (out >= 0) ::close(out);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Reads what has come out within ms (until the end when ms < 0); false at the end of the output.
    bool read(std::string& into, int ms) {
        pollfd p{out, POLLIN, 0};
        // A wait that runs out answers true with nothing added, because the output has not ended.
        // Callers therefore loop on a condition of their own, such as the answers still being
        // empty.
        if (::poll(&p, 1, ms) <= 0) return true;
        char buffer[4096];
        // Takes what is there, up to 4096 bytes, so a line may arrive in pieces; into is added to
        // and not replaced.
        ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<size_t>(n));
        return true;
    }
};

TEST(AppBinary, KilledAtRandomMomentsWhileSavingTheGameLosesNoAcknowledgedWrite) {
    constexpr int kTrials = 20, kWrites = 2000;
    // Seeded afresh on each run, so repeated runs try different moments for the kill.
    std::mt19937 random(std::random_device{}());
    int acknowledgedInAll = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        ScratchDir dir("app-kill");
        const std::string store = dir / "prefs.sqlite";
        std::string answers;
        {
            RunningGame game({"--headless", "--prefs", store, "--data", kFixtureData, "--script", "-"});
            ASSERT_GT(game.pid, 0);
            std::string commands;
            // The value follows from the key, 3 giving 21 under "k3", so any pair found in the
            // store can be checked on its own.
            for (int i = 0; i < kWrites; ++i) commands += "prefs set k" + std::to_string(i) + " " + std::to_string(i * 7) + "\n";
            // All commands go in with one write, about 41 KB, which fits the usual 64 KiB of a
            // Linux pipe. With many more writes this call could block on a full pipe while the
            // game blocks on its unread answers.
            ASSERT_EQ(::write(game.in, commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
            // The kill lands somewhere in the first 40 ms of saving: between writes, or inside one.
            while (answers.empty() && game.read(answers, 2000)) {
            }
            // Counted from the first answer, so the time the game takes to start does not use up
            // the 40 ms.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 40000);
            while (std::chrono::steady_clock::now() < until && game.read(answers, 1)) {
            }
            ::kill(game.pid, SIGKILL);
            while (game.read(answers, -1)) {  // answers written before the kill were acknowledged
            }
        }
        // Commands are answered in order, so line i belongs to the write of key "k" + i.
        std::vector<std::string> acknowledged = lines(answers);
        if (!answers.empty() && answers.back() != '\n') acknowledged.pop_back();  // cut off by the kill
        ASSERT_FALSE(acknowledged.empty()) << "trial " << trial;
        acknowledgedInAll += static_cast<int>(acknowledged.size());

        std::string warning;
        // Opens the same store in this process once the block above has waited for the game to
        // end. It has to open without a warning, whatever the killed process left unfinished.
        auto progress = openPrefStore(store, &warning);
        EXPECT_EQ(warning, "") << "trial " << trial;
        EXPECT_EQ(progress->saveProblem(), "");
        for (size_t i = 0; i < acknowledged.size(); ++i) {
            ASSERT_EQ(acknowledged[i], "{\"ok\":true,\"value\":" + std::to_string(i * 7) + "}") << "trial " << trial;
            // INT_MIN is returned for a missing key and lies far from the values written, which
            // run from 0 to 13993, so a lost write cannot pass for a stored one.
            ASSERT_EQ(progress->getInt("k" + std::to_string(i), INT_MIN), static_cast<int>(i * 7))
                << "trial " << trial << ": acknowledged write " << i << " of " << acknowledged.size() << " is lost";
        }
        // For "k12" the number after the first letter gives 12 * 7 = 84. Writes beyond the last
        // answer may be present, but not with another value.
        for (const auto& [key, value] : progress->all())  // a write not yet answered is whole or absent
            EXPECT_EQ(value, std::stoi(key.substr(1)) * 7) << key;
    }
    // Puts the total in the test report, where it shows how much saving the kills really
    // interrupted.
    RecordProperty("acknowledged_writes", acknowledgedInAll);
}

TEST(AppBinary, HelpListsEveryOptionAndEveryCommand) {
    RunResult r = colossal("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--headless", "--offscreen", "--script", "--data", "--prefs", "--date", "--seed",
                               "--start", "--frame-dt", "--size", "--check-data", "--bench-frames", "--help"})
        EXPECT_NE(r.out.find(std::string("  ") + option + " "), std::string::npos) << option;
    // The list comes from the console itself, so a command added there must appear in the help
    // text without a change here.
    for (const std::string& command : Console::help()) EXPECT_NE(r.out.find(command), std::string::npos) << command;
}

// A failed expect is remembered for the exit code but does not stop the script: the last expect
// still runs and passes, and the code is 1 all the same.
TEST(AppBinary, AScriptWithAFailedExpectExitsWithOneAfterRunningToTheEnd) {
    RunResult r = colossal(kScriptArgs + " --script fixtures/console/failing_expect.txt");
    EXPECT_EQ(r.code, 1) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 4u) << r.out;
    EXPECT_EQ(out[1], R"({"ok":true,"pass":false,"value":[1,2,3],"expected":[1,2,3.001]})");
    // An expect on a missing object counts as a failed check with the reason in "error", while
    // "ok" stays true because the command itself was understood.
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
    EXPECT_EQ(lines(a.out).size(), 15u) << a.out;  // 11 answers and 4 scene events
    // Five frames, then 0.25 s at 1/60 s a frame, which is fifteen more: frame 20, at 20/60 =
    // 0.333 s of real time.
    EXPECT_NE(a.out.find(R"({"frame":20,)"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find(R"("realtime":0.333333333333,"timeScale":1})"), std::string::npos) << a.out;
}

TEST(AppBinary, FailingCommandsAnswerAsRecorded) {
    RunResult r = colossal(kScriptArgs + " --script scripts/console_errors.txt");
    // Commands that fail do not change the exit code; a failed expect does.
    EXPECT_EQ(r.code, 0);
    // Compared byte for byte, so a change in the wording of an error needs the recorded file
    // changed with it.
    EXPECT_EQ(r.out, readFile(COLOSSAL_FIXTURES_DIR "/console/console_errors.expected"));
}

// quit gets an answer of its own, and the line after it is not run, hence two answers to three
// commands.
TEST(AppBinary, QuitStopsTheScript) {
    RunResult r = colossal(kScriptArgs + " --script -", "frames 1\nquit\nframes 1\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "{\"ok\":true,\"value\":1}\n{\"ok\":true,\"value\":null}\n");
}

TEST(AppBinary, StartsTheSceneAskedForOrBuildIndexZero) {
    EXPECT_EQ(colossal(kScriptArgs + " --script -", "scene name\n").out, "{\"ok\":true,\"value\":\"Menu\"}\n");
    EXPECT_EQ(colossal(kScriptArgs + " --start Empty --script -", "scene name\n").out, "{\"ok\":true,\"value\":\"Empty\"}\n");
    // --start takes a build index as well as a name.
    EXPECT_EQ(colossal(kScriptArgs + " --start 1 --script -", "scene index\n").out, "{\"ok\":true,\"value\":1}\n");
    RunResult missing = colossal(kScriptArgs + " --start Attic --script -", "scene\n");
    // The option is well formed and it is the scene that cannot be found, so the code is 1 and not
    // the 2 of a bad option.
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("Attic"), std::string::npos);
    EXPECT_TRUE(missing.out.empty());
}

TEST(AppBinary, TheFrameTimeAndSeedComeFromTheCommandLine) {
    // Three times 0.1 is 0.30000000000000004 in doubles, so the exact text "0.3" below depends on
    // answers being rounded when printed.
    RunResult r = colossal(kScriptArgs + " --frame-dt 0.1 --script -", "frames 3\ntime realtime\n");
    EXPECT_EQ(lines(r.out).at(1), "{\"ok\":true,\"value\":0.3}");
}

TEST(AppBinary, CheckDataNamesEveryBrokenFileAndPassesGoodData) {
    RunResult bad = colossal("--check-data --data " COLOSSAL_FIXTURES_DIR "/console/broken");
    EXPECT_EQ(bad.code, 1);
    auto out = lines(bad.out);
    // One line for each broken file: the first does not hide the second, and each names both the
    // file and the word it failed on.
    ASSERT_EQ(out.size(), 2u) << bad.out;
    EXPECT_NE(out[0].find("scenes/bad.json"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find("NoSuchComponent"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find("scenes/typo.json"), std::string::npos) << out[1];
    EXPECT_NE(out[1].find("fillAmount"), std::string::npos) << out[1];

    RunResult good = colossal("--check-data --data " + kFixtureData);
    EXPECT_EQ(good.code, 0) << good.out;
    // Counts the files of the fixture data, so adding or removing one there changes this number.
    EXPECT_EQ(good.out, "data ok: 5 files\n");

    RunResult none = colossal("--check-data --data /nonexistent/colossal-data");
    // A directory that is not there is a bad option, code 2, while broken content in a good
    // directory gives 1.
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
    // Holds on a machine of any speed, since the 99th percentile cannot lie below the median; no
    // fixed time is expected.
    EXPECT_GE(j["p99_ms"].get<double>(), j["p50_ms"].get<double>());
    EXPECT_FALSE(j.contains("render_p50_ms"));  // nothing renders headless

    RunResult empty = colossal("--bench-frames 5 --prefs :memory: --data " COLOSSAL_FIXTURES_DIR "/console/broken");
    EXPECT_EQ(empty.code, 1);
}

// A benchmark's script sets the scene up before the timed frames and prints nothing of its own; a script
// whose expect fails measures nothing.
TEST(AppBinary, BenchmarksRunTheirScriptFirst) {
    const std::string args = "--bench-frames 20 --script - --prefs :memory: --data " + kFixtureData;
    // Scene 1 is "Empty", so the expect passes once the load has taken effect.
    RunResult r = colossal(args, "load 1\nframes 5\nexpect scene name == \"Empty\"\n");
    EXPECT_EQ(r.code, 0) << r.err;
    auto out = lines(r.out);
    ASSERT_EQ(out.size(), 1u) << r.out;
    // The script's own five frames are not part of the count.
    EXPECT_EQ(Json::parse(out[0])["frames"], 20);

    RunResult failing = colossal(args, "expect scene name == \"Empty\"\n");  // still the Menu
    EXPECT_EQ(failing.code, 1);
    EXPECT_TRUE(failing.out.empty()) << failing.out;
    EXPECT_NE(failing.err.find("expect"), std::string::npos) << failing.err;
}

TEST(AppBinary, WithoutADisplayTheWindowedGameNamesTheOtherModesAndMakesNothing) {
    ScratchDir dir("app-nodisplay");
    // Lies in a subdirectory that does not exist yet, so making either the directory or the store
    // would leave a trace in dir.
    const std::string store = dir / "progress/prefs.sqlite";
    // Two ways to have no display: the X11 driver asked for by name with no display set, and SDL
    // left to choose with neither a display nor a runtime directory to look in.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR"}) {
        RunResult r = colossal("--prefs " + store + " --data " + kFixtureData, "", env);
        EXPECT_EQ(r.code, 1) << env;
        // The game's own message comes first: no library's lines about runtime directories.
        EXPECT_EQ(r.err.rfind("colossal: no display", 0), 0u) << env << ": " << r.err;
        EXPECT_NE(r.err.find("--offscreen"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_empty(dir.path())) << env << ": a store was made before giving up";
    }
}

TEST(AppBinary, WithoutASoundCardOnlyTheGamesOwnWarningIsPrinted) {
    // Linux lists its sound cards here. If the file is missing, first stays empty, which counts as
    // no card, and the test goes on.
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    std::getline(cards, first);
    if (!first.empty() && first.find("no soundcards") == std::string::npos) GTEST_SKIP() << "this machine has a sound card";
    // A driver named in the environment would be used in place of looking for a card, so the
    // variable is removed. The script quits at once, leaving just the messages of the start.
    RunResult r = colossal("--offscreen --prefs :memory: --data " + kFixtureData + " --script -", "quit\n",
                           "env -u SDL_AUDIODRIVER");
    // A machine that cannot render offscreen never gets as far as the sound, so the test is
    // skipped there and not failed.
    if (r.err.find("cannot render offscreen") != std::string::npos) GTEST_SKIP() << r.err;
    EXPECT_EQ(r.code, 0) << r.err;
    // The sound library's own complaints must be kept off stderr, and the game's single warning
    // must still be there.
    EXPECT_EQ(r.err.find("ALSA"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("warning: no sound"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace colossal
