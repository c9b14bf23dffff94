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
    virtual void setInt(const std::string& key, int value) = 0;           // durable when it returns
    virtual bool hasKey(const std::string& key) = 0;
    virtual std::vector<std::pair<std::string, int>> all() = 0;           // sorted by key
};
// Opens the store at path; ":memory:" keeps it in memory. A file that is not a readable store is never
// overwritten or deleted: it is renamed aside to "<path>.corrupt-YYYYMMDD-HHMMSS" (add a counter if taken),
// *warning is set to a message naming both paths, and an empty store is opened at path.
// Parent directories are created (0700); the file is created with owner-only permissions (0600).
// Throws std::runtime_error with a clear message only when even a fresh store cannot be opened.
std::unique_ptr<PrefStore> openPrefStore(const std::string& path, std::string* warning = nullptr);
// $XDG_DATA_HOME/colossal/prefs.sqlite, else $HOME/.local/share/colossal/prefs.sqlite
std::string defaultPrefsPath();

}  // namespace colossal
