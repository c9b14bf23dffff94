/*
 * Checks an integer key-value store that SQLite keeps in a file or in memory, from plain reads and
 * writes through killed writers, full disks, unwritable files and damaged files to the choice of
 * the default path. The file tests work in a directory the fixture makes for each test, so they
 * may damage, replace or list files there. Whatever would disturb the test process, such as sudden
 * death, a file size limit or another user id, happens in a forked child that answers by exit
 * status or through a pipe. The child opens its own store, since a SQLite connection must not be
 * carried across a fork. The parent then opens the same path again and compares what reached the
 * disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "platform/prefs/PrefStore.h"
#include "ScratchDir.h"

namespace colossal {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int>>;

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as "", the same as an empty one, so tests that depend on
    // the file being there check that separately.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file is closed before a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string noise(size_t size, unsigned seed) {
    // The standard fixes the output of mt19937 for a given seed, so a failing case has the same
    // bytes on every run.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

unsigned modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask keeps the nine permission bits and drops the file type, so the result compares
    // directly with values such as 0600. After a failed stat the zeroed struct gives 0.
    return st.st_mode & 0777;
}

// Runs body in a child process; its return value is the exit status. The child never returns into gtest.
pid_t spawn(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // A body that throws leaves 100 as the exit status, apart from the 0, 1 and 2 the bodies
        // here return. The _exit below skips static destructors and exit handlers, and does not
        // flush stdio buffers copied from the parent a second time.
        int status = 100;
        try {
            status = body();
        } catch (...) {
        }
        ::_exit(status);
    }
    return pid;
}

int waitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, so comparing with 0 fails for a crash as well as for a
    // bad exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The files in dir that a store moved aside (their -wal and -shm companions not counted).
std::vector<std::string> asideFilesIn(const std::string& dir) {
    // Eight digits, six digits and an optional counter, such as "-1". regex_match must cover the
    // whole name, which is what drops names ending in -wal or -shm.
    const std::regex pattern("prefs\\.sqlite\\.corrupt-\\d{8}-\\d{6}(-\\d+)?");
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (std::regex_match(entry.path().filename().string(), pattern))
            found.push_back(entry.path().string());
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// The scratch directory is made in SetUp and let go in TearDown. Locals of a test body are
// destroyed before TearDown runs, so stores held there are closed first.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<ScratchDir>("prefs");
        dir_ = scratch_->str();
    }
    void TearDown() override { scratch_.reset(); }
    // The default name has to agree with the pattern in asideFilesIn, or moved files would go
    // uncounted.
    std::string path(const std::string& name = "prefs.sqlite") const { return dir_ + "/" + name; }

    std::vector<std::string> asideFiles() const { return asideFilesIn(dir_); }

    std::unique_ptr<ScratchDir> scratch_;
    std::string dir_;
};

// ---- the four operations, on both media ----

class PrefStoreOps : public TempDir, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the medium: true opens the fixture's file, false a store in memory.
    // Every TEST_P below runs once on each.
    std::unique_ptr<PrefStore> open() { return openPrefStore(GetParam() ? path() : ":memory:"); }
};

TEST_P(PrefStoreOps, AbsentKeysReadTheDefault) {
    auto store = open();
    EXPECT_EQ(store->getInt("Score"), 0);
    EXPECT_EQ(store->getInt("Animal1", 3500), 3500);
    EXPECT_EQ(store->getInt("Animal1", INT_MIN), INT_MIN);
    EXPECT_FALSE(store->hasKey("Score"));
    // Reading with a default must not create the key: after five lookups the store still lists
    // nothing.
    EXPECT_TRUE(store->all().empty());
}

TEST_P(PrefStoreOps, ValuesRoundTripAtOnceUnderAnyKey) {
    // Covers both ends of the int range, the empty key, quotes and a comment mark that would break
    // SQL pasted together from strings, and bytes outside ASCII. The explicit length 7 in the last
    // key keeps the part after the NUL; without it the string would end at "nul".
    const std::vector<std::pair<std::string, int>> cases = {
        {"Score", 0},
        {"LevelLock", 1},
        {"CurrentLevel", -1},
        {"SuccessScore", -123456},
        {"MyDailyReward", INT_MIN},
        {"dayno", INT_MAX},
        {"", 5},
        {"it's \"quoted\"; --", 6},
        {"Animal_Snake0 ünï", 7},
        {std::string("nul\0key", 7), 8},
    };
    auto store = open();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        store->setInt(key, value);
        EXPECT_EQ(store->getInt(key), value);
        EXPECT_EQ(store->getInt(key, 99), value);  // the default only stands in for an absent key
        EXPECT_TRUE(store->hasKey(key));
    }
    // A second pass once all keys are in catches one write landing on another's key, for example
    // if a key were cut at its NUL. The count below confirms that no two keys were merged.
    for (const auto& [key, value] : cases) EXPECT_EQ(store->getInt(key), value) << key;
    EXPECT_EQ(store->all().size(), cases.size());
}

TEST_P(PrefStoreOps, WrittenZeroExistsAndOverwritesReplace) {
    auto store = open();
    store->setInt("dayno", 0);
    EXPECT_TRUE(store->hasKey("dayno"));
    // The default 5 tells a stored zero from an absent key; with the usual default of 0 both would
    // look alike.
    EXPECT_EQ(store->getInt("dayno", 5), 0);
    store->setInt("Score", 100);
    store->setInt("Score", 40);
    EXPECT_EQ(store->getInt("Score"), 40);
    EXPECT_EQ(store->all(), (Entries{{"Score", 40}, {"dayno", 0}}));
}

TEST_P(PrefStoreOps, KeysAreCaseSensitiveAndListedInByteOrder) {
    auto store = open();
    for (const auto& [key, value] :
         Entries{{"score", 2}, {"Score", 1}, {"SCORE", 3}, {"ENV2", 5}, {"ENV1", 4}})
        store->setInt(key, value);
    EXPECT_EQ(store->getInt("Score"), 1);
    EXPECT_EQ(store->getInt("score"), 2);
    EXPECT_FALSE(store->hasKey("sCore"));
    // Bytes compare upper case before lower case: 'C' (0x43) puts "SCORE" before "Score", whose
    // second byte is 'c' (0x63), and 's' (0x73) puts "score" last.
    EXPECT_EQ(store->all(), (Entries{{"ENV1", 4}, {"ENV2", 5}, {"SCORE", 3}, {"Score", 1}, {"score", 2}}));
}

INSTANTIATE_TEST_SUITE_P(Media, PrefStoreOps, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(PrefStoreMemory, EachOpeningIsItsOwnEmptyStore) {
    auto first = openPrefStore(":memory:");
    first->setInt("Score", 1);
    // The first store is still open here, so this also rules out two openings sharing one database
    // in memory.
    EXPECT_FALSE(openPrefStore(":memory:")->hasKey("Score"));
}

// ---- the file across runs and processes ----

using PrefStoreFile = TempDir;

TEST_F(PrefStoreFile, ValuesSurviveClosingAndReopening) {
    // The temporary store is destroyed at the semicolon, so the file is closed before it is opened
    // again below.
    openPrefStore(path())->setInt("LevelLock", 4);
    {
        auto store = openPrefStore(path());
        EXPECT_EQ(store->getInt("LevelLock"), 4);
        store->setInt("LevelLock", 5);
        store->setInt("Score", -7);
    }
    EXPECT_EQ(openPrefStore(path())->all(), (Entries{{"LevelLock", 5}, {"Score", -7}}));
}

TEST_F(PrefStoreFile, WritesOfAProcessThatExitedWithoutClosingAreThere) {
    pid_t child = spawn([&] {
        PrefStore* store = openPrefStore(path()).release();  // never closed: no checkpoint on the way out
        store->setInt("Score", 1200);
        store->setInt("firsttime", 3);
        store->setInt("Score", 1250);
        return 0;
    });
    ASSERT_EQ(waitExit(child), 0);
    EXPECT_EQ(openPrefStore(path())->all(), (Entries{{"Score", 1250}, {"firsttime", 3}}));
}

TEST_F(PrefStoreFile, TwoOpenProcessesSeeEachOthersWrites) {
    // The pipes put the two processes in step: the child writes and reports, the parent reads that
    // and writes, then the child is told to look. Both stores stay open throughout, so each must
    // notice changes made through the other.
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    // Neither process holds a store across the fork: each opens its own.
    pid_t child = spawn([&] {
        auto store = openPrefStore(path());
        store->setInt("child", 7);
        char go = 0;
        // The read blocks until the parent has stored both its values. Status 2 means the pipes
        // failed, 1 that the values were wrong.
        if (::write(toParent[1], &go, 1) != 1 || ::read(toChild[0], &go, 1) != 1) return 2;
        return store->getInt("parent") == 9 && store->getInt("child") == 8 ? 0 : 1;
    });
    char ready = 0;
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    auto store = openPrefStore(path());
    EXPECT_EQ(store->getInt("child"), 7);
    store->setInt("parent", 9);
    store->setInt("child", 8);
    ASSERT_EQ(::write(toChild[1], &ready, 1), 1);
    EXPECT_EQ(waitExit(child), 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

TEST_F(PrefStoreFile, KillingTheWriterLosesNoWriteThatReturned) {
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    pid_t child = spawn([&] {
        ::close(reports[0]);
        auto store = openPrefStore(path());
        for (int i = 0;; ++i) {
            // The value follows from the key, k0 holding -1000 and k150 holding 50, so any entry
            // can be checked on its own. The number goes into the pipe only after setInt has
            // returned, which makes every reported number a promise the file must keep.
            store->setInt("k" + std::to_string(i), i * 7 - 1000);
            if (::write(reports[1], &i, sizeof i) != sizeof i) return 1;
        }
    });
    ::close(reports[1]);
    // The parent has closed its own write end above. Without that, the loop after the kill would
    // not see the end of the pipe and would wait for ever.
    std::vector<int> reported;
    int i = 0;
    while (reported.size() < 150 && ::read(reports[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    ::kill(child, SIGKILL);
    while (::read(reports[0], &i, sizeof i) == sizeof i) reported.push_back(i);  // sent before it died
    ::close(reports[0]);
    // Waits directly because waitExit turns every signal into -1, while here the signal must be
    // SIGKILL. A child that had stopped by itself would prove nothing.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_GE(reported.size(), 150u);

    std::string warning;
    auto store = openPrefStore(path(), &warning);
    // What a killed writer leaves behind must open as an ordinary store, not be reported as
    // damage.
    EXPECT_EQ(warning, "");
    // INT_MIN as the default makes a lost key fail, because the values written start at -1000 and
    // rise.
    for (int n : reported) ASSERT_EQ(store->getInt("k" + std::to_string(n), INT_MIN), n * 7 - 1000) << n;
    // Whatever else made it (a write that returned but was not yet reported) is whole, not torn.
    for (const auto& [key, value] : store->all())
        EXPECT_EQ(value, std::stoi(key.substr(1)) * 7 - 1000) << key;
}

// ---- a disk that refuses writes: nothing is lost, nothing is moved aside ----

// Runs body in a child process and gives back what it reports: "" when all its checks held. The child
// may change its limits and user without touching the test's own process.
std::string inChild(const std::function<std::string()>& body) {
    // Carries text where spawn carries just a status, so the parent can show which checks failed.
    int report[2];
    if (::pipe(report) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        std::string said;
        try {
            said = body();
        } catch (const std::exception& e) {
            said = std::string("threw: ") + e.what();
        }
        if (::write(report[1], said.data(), said.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(report[1]);
    std::string said;
    char buffer[512];
    // Reads to the end of the pipe before waiting. In the other order, a report larger than the
    // pipe's buffer would leave the child blocked in write and the parent blocked in waitpid.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(report[0]);
    // A child that died gives a text that is not empty, so it cannot pass for one whose checks all
    // held.
    return waitExit(pid) == 0 ? said : "the child died: " + said;
}

// Files may not grow past bytes (a full disk, as the file system reports it to the game) until lifted.
void limitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; with the hard limit left infinite, the process may raise it
    // again without privileges. Ignoring SIGXFSZ above makes a write past the limit fail with an
    // error instead of killing the child. Pipes are not bound by this limit, so the report still
    // gets out.
    rlimit limit{bytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Collects what did not hold, for the child's report.
struct Checks {
    // Failures add up instead of stopping at the first. Gtest expectations would be recorded in
    // the child's copy of memory and lost with it.
    std::string failed;
    void operator()(bool held, const std::string& what) {
        if (!held) failed += what + "; ";
    }
};

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    // Takes every name, -wal and -shm included, unlike asideFilesIn, so that comparing two lists
    // shows any file added or gone.
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PrefStoreFile, AFullDiskAtStartReadsTheProgressAndSavesOnceThereIsRoom) {
    {
        auto store = openPrefStore(path());
        store->setInt("Score", 1200);
        store->setInt("LevelLock", 4);
    }
    const std::string before = readFile(path());
    EXPECT_EQ(inChild([&] {
        Checks check;
        // Set before the store is opened, so the opening itself meets the full disk; the next test
        // sets its limit on an open store.
        limitFileSize(0);
        std::string warning;
        auto store = openPrefStore(path(), &warning);
        check(store->saveProblem() == "disk full", "problem " + store->saveProblem());
        check(warning.find("cannot be written") != std::string::npos, "warning " + warning);
        check(store->getInt("Score") == 1200 && store->getInt("LevelLock") == 4, "the progress read");
        check(!store->setInt("Score", 1450), "a refused write answered stored");
        check(store->getInt("Score") == 1450 && store->hasKey("Score"), "the run sees its write");
        check(!store->retrySaving(), "saved on a full disk");
        limitFileSize(RLIM_INFINITY);  // room again
        // The 1450 refused earlier must have been kept, since nothing writes it again: the
        // reopened file below has to hold it.
        check(store->retrySaving() && store->saveProblem().empty(), "not saved once there was room");
        return check.failed;
    }),
              "");
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_NE(readFile(path()), before);  // the retry wrote through to the file
    EXPECT_EQ(openPrefStore(path())->all(), (Entries{{"LevelLock", 4}, {"Score", 1450}}));
}

TEST_F(PrefStoreFile, ADiskThatFillsDuringTheRunKeepsWritesForTheRunAndSavesThemLater) {
    EXPECT_EQ(inChild([&] {
        Checks check;
        auto store = openPrefStore(path());
        check(store->setInt("Score", 10), "the first write");
        limitFileSize(1);  // no file may grow any more: the next writes cannot reach the disk
        // One refused write replaces a stored value and the other adds a key, so both kinds have
        // to be kept for later.
        check(!store->setInt("Score", 20) && !store->setInt("fresh", 5), "refused writes answered stored");
        // A full disk is SQLite's SQLITE_FULL ("disk full"); a size limit reaches it as a plain write error.
        check(store->saveProblem() == "disk error", "problem " + store->saveProblem());
        check(store->getInt("Score") == 20 && store->hasKey("fresh") &&
                  store->all() == Entries{{"Score", 20}, {"fresh", 5}},
              "the run sees its writes");
        limitFileSize(RLIM_INFINITY);
        // This one write has to bring the two refused ones along: without a call to retrySaving,
        // the file must end with Score 20, fresh 5 and dayno 1.
        check(store->setInt("dayno", 1) && store->saveProblem().empty(), "a write once there was room");
        store.release();  // no clean close: what was answered stored must be on disk already
        return check.failed;
    }),
              "");
    EXPECT_EQ(openPrefStore(path())->all(), (Entries{{"Score", 20}, {"dayno", 1}, {"fresh", 5}}));
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(PrefStoreFile, AStoreItCannotWriteIsReadNeverMovedAsideAndLeftUntouched) {
    // Permissions bind only a user other than root: as root the child becomes nobody.
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* name;
        unsigned mode;
        bool otherOwner;  // the file belongs to someone else (needs root to set up)
        bool readable;
    };
    const Case cases[] = {
        {"its own read-only file", 0400, false, true},
        {"another user's file in a writable folder", 0644, true, true},
        {"another user's private file", 0600, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && !root) continue;  // cannot make another user's file
        // The case's index names its folder: "0", "1" or "2". The subtraction works because c is a
        // reference into the array, not a copy.
        const std::string sub = dir_ + "/" + std::to_string(&c - cases);
        fs::create_directory(sub);
        const std::string target = sub + "/prefs.sqlite";
        {
            auto store = openPrefStore(target);
            store->setInt("Score", 900);
        }
        ::chmod(sub.c_str(), 0777);
        ::chmod(dir_.c_str(), 0755);
        ::chmod(target.c_str(), c.mode);
        // Run as root, the file already belongs to someone other than the child, which suits the
        // other-owner cases; just the first must be handed to nobody. The folder was opened to all
        // above, so the child could move the file aside, and its staying put means something.
        if (root && !c.otherOwner) {
            ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
        }
        const std::string bytes = readFile(target);
        const std::vector<std::string> names = namesIn(sub);
        EXPECT_EQ(inChild([&] {
            Checks check;
            // The group must change first: once the user id is given up, the process no longer has
            // the right to change its group.
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return std::string("cannot become nobody");
            auto store = openPrefStore(target);
            check(store->saveProblem() == "read-only", "problem " + store->saveProblem());
            // An unreadable file gives the default 0, as if the key were absent, yet the next
            // check still expects the run to see its own write.
            check(store->getInt("Score") == (c.readable ? 900 : 0), "read " + std::to_string(store->getInt("Score")));
            check(!store->setInt("Score", 1000) && store->getInt("Score") == 1000, "the refused write");
            check(!store->retrySaving(), "saved into a file it cannot write");
            return check.failed;
        }),
                  "");
        EXPECT_EQ(namesIn(sub), names);  // nothing moved aside, no companion files left behind
        EXPECT_EQ(readFile(target), bytes);
    }
}

// ---- files that are not a store ----

struct BadFile {
    const char* name;
    // A function rather than ready bytes, because the damaged cases must first build a real store
    // in the given directory.
    std::function<std::string(const std::string& scratchDir)> bytes;
};

void fillStore(const std::string& path) {
    // The store is closed on return, so callers damage a file that nothing holds open.
    auto store = openPrefStore(path);
    for (int i = 0; i < 50; ++i) store->setInt("key" + std::to_string(i), i);
}

void smash(const std::string& path, size_t from, size_t to) {
    std::string bytes = readFile(path);
    // Keeps the loop inside the string; the range is half open, so smash(path, 100, 4096) changes
    // bytes 100 to 4095.
    ASSERT_GE(bytes.size(), to);
    for (size_t i = from; i < to; ++i) bytes[i] = static_cast<char>(0xA5);
    writeFile(path, bytes);
}

// The first page past the file header holds the table list; the second the rows.
void smashFirstPage(const std::string& path) { smash(path, 100, 4096); }
// Leaves the first page whole, so a look at the header and the table list alone finds nothing
// wrong; the damage shows when rows are read.
void smashSecondPage(const std::string& path) { smash(path, 4096, 8192); }

// A real store with a few keys, damaged.
std::function<std::string(const std::string&)> damagedStore(void (*damage)(const std::string&)) {
    return [damage](const std::string& scratchDir) {
        const std::string scratch = scratchDir + "/scratch.sqlite";
        fillStore(scratch);
        damage(scratch);
        std::string bytes = readFile(scratch);
        // Clears the working file away so that the case's folder holds just the target when the
        // store is opened.
        fs::remove(scratch);
        return bytes;
    };
}

TEST_F(PrefStoreFile, AFileThatIsNotAStoreIsKeptAsideAndReplaced) {
    // The length 16 keeps the NUL that ends SQLite's file signature. With 4080 bytes of noise,
    // that case is 4096 bytes long and passes for a database until more than the signature is
    // read.
    const std::vector<BadFile> cases = {
        {"text", [](const std::string&) { return std::string("Score=1200\nLevelLock=3\n"); }},
        {"noise", [](const std::string&) { return noise(8192, 1); }},
        {"header then noise",
         [](const std::string&) { return std::string("SQLite format 3\0", 16) + noise(4080, 2); }},
        {"store with a damaged table list", damagedStore(smashFirstPage)},
        {"store with damaged rows", damagedStore(smashSecondPage)},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        const std::string sub = dir_ + "/" + std::to_string(&bad - cases.data());
        fs::create_directory(sub);
        const std::string target = sub + "/prefs.sqlite";
        const std::string original = bad.bytes(sub);
        writeFile(target, original);

        std::string warning;
        auto store = openPrefStore(target, &warning);

        const std::vector<std::string> aside = asideFilesIn(sub);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), original);
        EXPECT_NE(warning.find(target), std::string::npos) << warning;
        EXPECT_NE(warning.find(aside[0]), std::string::npos) << warning;

        EXPECT_TRUE(store->all().empty());
        store->setInt("Score", 3);
        EXPECT_EQ(store->getInt("Score"), 3);
        // The bad file was made by writeFile under the ordinary umask; the replacement must be
        // owner-only whatever the old one allowed.
        EXPECT_EQ(modeOf(target), 0600u);
        store.reset();
        // The variable still holds the first opening's text, so an empty string here shows that a
        // good opening clears it.
        store = openPrefStore(target, &warning);
        EXPECT_EQ(warning, "");
        EXPECT_EQ(store->all(), (Entries{{"Score", 3}}));
    }
}

TEST_F(PrefStoreFile, TakenAsideNamesAreNeverReplaced) {
    // Occupy the names of this second and the next few, so the bad file must take a counter or a later stamp.
    std::vector<std::pair<std::string, std::string>> taken;
    // Three seconds with two names each make six files. Stamps are built in local time, in the
    // form the store uses, or the names would not collide.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t < now + 3; ++t) {
        std::tm local{};
        ::localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        const std::string base = path() + ".corrupt-" + stamp;
        for (const std::string& name : {base, base + "-1"}) {
            // Each file contains its own name, so an overwrite or a swap between two of them would
            // show.
            taken.emplace_back(name, "earlier " + name);
            writeFile(name, taken.back().second);
        }
    }
    const std::string original = noise(4096, 3);
    writeFile(path(), original);

    std::string warning;
    auto store = openPrefStore(path(), &warning);

    for (const auto& [name, bytes] : taken) EXPECT_EQ(readFile(name), bytes) << name;
    std::vector<std::string> fresh;
    for (const std::string& name : asideFiles()) {
        // What is left after taking out the names set up above is the file this opening moved.
        if (std::none_of(taken.begin(), taken.end(), [&](const auto& t) { return t.first == name; }))
            fresh.push_back(name);
    }
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(readFile(fresh[0]), original);
    EXPECT_NE(warning.find(fresh[0]), std::string::npos) << warning;
    EXPECT_TRUE(store->all().empty());
}

TEST_F(PrefStoreFile, AStaleLogGoesAsideWithItsFile) {
    fillStore(path());
    pid_t child = spawn([&] {
        PrefStore* store = openPrefStore(path()).release();  // leaves this write in the -wal only
        store->setInt("key3", 1000);
        return 0;
    });
    ASSERT_EQ(waitExit(child), 0);
    ASSERT_TRUE(fs::exists(path() + "-wal"));
    // Taken before the opening, to show that the log is moved byte for byte. SQLite finds a log by
    // the database's name plus "-wal", so it must be renamed along with its file to stay paired,
    // and must not remain beside the new store.
    const std::string wal = readFile(path() + "-wal");
    smashFirstPage(path());
    const std::string original = readFile(path());

    auto store = openPrefStore(path());
    ASSERT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(readFile(asideFiles()[0]), original);
    EXPECT_EQ(readFile(asideFiles()[0] + "-wal"), wal);
    EXPECT_TRUE(store->all().empty());  // nothing of the old log was replayed into the new store
    store->setInt("Score", 1);
    store.reset();
    EXPECT_EQ(openPrefStore(path())->all(), (Entries{{"Score", 1}}));
}

TEST_F(PrefStoreFile, AnEmptyFileIsAFreshStore) {
    writeFile(path(), "");
    // Starts with text so that the check below proves the opening emptied it.
    std::string warning = "stale";
    auto store = openPrefStore(path(), &warning);
    EXPECT_EQ(warning, "");
    EXPECT_TRUE(asideFiles().empty());
    store->setInt("Consent", 1);
    // Opened while the first store is still open, so the value must be visible without a close.
    EXPECT_EQ(openPrefStore(path())->getInt("Consent"), 1);
}

// ---- where and how the file is made ----

TEST_F(PrefStoreFile, DirectoriesAndFilesAreOwnerOnly) {
    ::chmod(dir_.c_str(), 0755);
    const mode_t saved = ::umask(0);  // the modes must not depend on the umask
    const std::string nested = dir_ + "/data/colossal/prefs.sqlite";
    auto store = openPrefStore(nested);
    store->setInt("Score", 1);
    ::umask(saved);

    EXPECT_EQ(modeOf(dir_), 0755u);  // an existing directory is left alone
    EXPECT_EQ(modeOf(dir_ + "/data"), 0700u);
    EXPECT_EQ(modeOf(dir_ + "/data/colossal"), 0700u);
    EXPECT_EQ(modeOf(nested), 0600u);
    // Checked while the store is open, because SQLite normally deletes both companions when the
    // last connection closes.
    for (const char* suffix : {"-wal", "-shm"}) {
        ASSERT_TRUE(fs::exists(nested + suffix)) << suffix;
        EXPECT_EQ(modeOf(nested + suffix), 0600u) << suffix;
    }
}

TEST_F(PrefStoreFile, ThrowsOnlyWhenNoStoreCanBeMade) {
    writeFile(path("plain"), "not a directory");
    // A path through a plain file fails for every user, root included, which a test built on
    // permissions would not.
    const std::string impossible = path("plain") + "/colossal/prefs.sqlite";
    try {
        openPrefStore(impossible);
        FAIL() << "opened a store under a plain file";
    } catch (const std::runtime_error& e) {
        // The message must name the place that was in the way, so the player or a log can point to
        // it.
        EXPECT_NE(std::string(e.what()).find(path("plain")), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(path("plain")), "not a directory");
    EXPECT_THROW(openPrefStore(""), std::runtime_error);
}

// ---- the default place ----

class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the pointer from getenv may stop being valid once
        // setenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null unsets the variable while "" sets it to empty; the cases below need both.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty old_ means the variable was not set before, so it is removed again rather than left
    // as an empty string.
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Kept as a pointer, so the name must outlive the object; the uses here pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultPrefsPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME, and a
    // trailing slash on either variable must not be doubled in the result.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/colossal/prefs.sqlite"},
        {"/xdg/data/", "/home/ann", "/xdg/data/colossal/prefs.sqlite"},
        {nullptr, "/home/ann", "/home/ann/.local/share/colossal/prefs.sqlite"},
        {"", "/home/ann", "/home/ann/.local/share/colossal/prefs.sqlite"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/colossal/prefs.sqlite"},
        {nullptr, "/root/", "/root/.local/share/colossal/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + c.home);
        // Both variables are put back at the end of each round, so no case sees the values of the
        // one before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(defaultPrefsPath("colossal"), c.expected);
    }
}

}  // namespace
}  // namespace colossal
