#pragma once
// The preference store: the game's saved progress, integers by key, kept across runs.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace colossal {

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual int getInt(const std::string& key, int defaultValue = 0) = 0;  // absent -> default
    // True when the value is stored (durable when it returns). False when the disk refused it: the value
    // still holds for the rest of the run, saveProblem() says why, and retrySaving() tries again.
    virtual bool setInt(const std::string& key, int value) = 0;
    virtual bool hasKey(const std::string& key) = 0;
    virtual std::vector<std::pair<std::string, int>> all() = 0;  // sorted by key
    // Empty while every write reaches the disk; else why writes do not: "disk full", "read-only",
    // "in use" or "disk error".
    virtual const std::string& saveProblem() const = 0;
    // Stores the writes the disk refused, if it takes them now. True when nothing is left unsaved.
    virtual bool retrySaving() = 0;
};
// Opens the store at path; ":memory:" keeps it in memory. Only a file that is not a readable store is
// moved aside: it is renamed to "<path>.corrupt-YYYYMMDD-HHMMSS" (a counter added if taken), *warning
// names both paths, and an empty store is opened at path. A store that can be read but not written (a
// full disk, a read-only file, another user's file) is opened read-only: its progress is read, writes
// hold for the run and saveProblem() says why; *warning says so too. Nothing is moved aside for that.
// Parent directories are created (0700); the file is created with owner-only permissions (0600).
// Throws std::runtime_error with a clear message only when path names no possible store at all.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path, std::string* warning = nullptr);
// $XDG_DATA_HOME/APPID/prefs.sqlite, else $HOME/.local/share/APPID/prefs.sqlite
std::string defaultPrefsPath(const std::string& appId);

}  // namespace colossal
