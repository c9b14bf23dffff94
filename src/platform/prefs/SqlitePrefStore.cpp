// The preference store on SQLite: one row per key, WAL with full sync so a returned write survives a kill.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/PrefFiles.h"
#include "platform/prefs/PrefStore.h"

namespace colossal {
namespace {

constexpr const char* kMemoryPath = ":memory:";

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL CHECK "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)) WITHOUT ROWID";

// Why a store could not be opened. Only notAStore sends the file aside; anything else is the disk's or
// the file system's fault (full, read-only, someone else's, locked) and the progress in it is kept.
struct StoreError : std::runtime_error {
    StoreError(const std::string& message, bool notAStore, std::string reason)
        : std::runtime_error(message), notAStore(notAStore), reason(std::move(reason)) {}
    bool notAStore;
    std::string reason;  // for the player: "disk full", "read-only", "in use", "disk error"
};

std::string reasonOfErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "disk full";
        case EROFS:
        case EACCES:
        case EPERM:
            return "read-only";
        default:
            return "disk error";
    }
}

std::string reasonOf(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return "disk full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "in use";
        default:
            break;
    }
    const int error = db ? sqlite3_system_errno(db) : 0;
    if (error != 0) return reasonOfErrno(error);
    return (rc & 0xff) == SQLITE_CANTOPEN ? "read-only" : "disk error";
}

// SQLite's verdict on the bytes (damaged, not a database, not our table) sends the file aside; every
// other failure is the medium's.
bool saysNotAStore(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_FORMAT:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

[[noreturn]] void fail(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    throw StoreError(message, saysNotAStore(rc), reasonOf(db, rc));
}

[[noreturn]] void notAStore(const std::string& message) { throw StoreError(message, true, ""); }

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// Resets a statement when a call is done with it, so no read transaction outlives the call.
class InUse {
public:
    explicit InUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~InUse() { sqlite3_reset(stmt_); }
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

int execRc(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void exec(sqlite3* db, const char* sql) {
    int rc = execRc(db, sql);
    if (rc != SQLITE_OK) fail(db, rc, sql);
}

// Runs a query that yields one row and returns its first column as text.
std::string queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) fail(db, rc, sql);
    rc = sqlite3_step(raw);
    if (rc != SQLITE_ROW) fail(db, rc, sql);
    const unsigned char* text = sqlite3_column_text(raw, 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// "file:" URI of a path, for the immutable read-only opening.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// One open database with the store's statements. Without the prefs table (a fresh file opened
// read-only) there are no statements, and every key reads as absent.
class Connection {
public:
    enum class Mode { Write, Read, ReadImmutable };

    Connection(const std::string& path, Mode mode) {
        const bool memory = path == kMemoryPath;
        int flags = mode == Mode::Write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (memory) flags |= SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
        const std::string name = mode == Mode::ReadImmutable ? fileUri(path) : path;
        if (mode == Mode::ReadImmutable) flags |= SQLITE_OPEN_URI;
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK) fail(raw, rc, "open");
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 5000);
        // SQLite falls back to reading a file it may not write; the caller opens it read-only on purpose.
        if (mode == Mode::Write && sqlite3_db_readonly(raw, "main") == 1)
            throw StoreError("the file cannot be written", false, "read-only");
        // Until the file is known to be ours, closing must not checkpoint anything into it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        std::string check = queryText(raw, "PRAGMA quick_check");
        if (check != "ok") notAStore("damaged: " + check);
        const bool fresh = queryText(raw, "SELECT count(*) FROM sqlite_schema") == "0";
        if (!fresh) {
            const char* ours = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
            if (queryText(raw, ours) != "1") notAStore("it holds other data");
            prepareStatements();  // a table of that name but another shape fails here
        }
        if (mode == Mode::Write) {
            if (!memory) exec(raw, "PRAGMA journal_mode = WAL");
            exec(raw, "PRAGMA synchronous = FULL");
            if (fresh) {
                exec(raw, kCreateTable);
                prepareStatements();
            }
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }

    sqlite3* db() const { return db_.get(); }
    bool hasTable() const { return get_ != nullptr; }
    sqlite3_stmt* set() const { return set_.get(); }
    sqlite3_stmt* get() const { return get_.get(); }
    sqlite3_stmt* all() const { return all_.get(); }

private:
    void prepareStatements() {
        set_ = prepare(
            "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
            "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        get_ = prepare("SELECT value FROM prefs WHERE key = ?1");
        all_ = prepare("SELECT key, value FROM prefs ORDER BY key");
    }

    Stmt prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        Stmt stmt(raw);
        if (rc != SQLITE_OK) fail(db_.get(), rc, sql);
        return stmt;
    }

    Db db_;  // declared before the statements so that they are finalized first
    Stmt set_, get_, all_;
};

// A read-only view of a store that cannot be written. A store closed cleanly has no log and is all in
// its main file, read as it stands: that creates no file (SQLite's shared-memory companions) in a
// folder that may be someone else's. A log left by a kill is read through SQLite's companions when
// they can be made, else the main file alone is what can be had.
std::unique_ptr<Connection> openForReading(const std::string& path) {
    struct stat st {};
    if (::stat((path + "-wal").c_str(), &st) == 0) {
        try {
            return std::make_unique<Connection>(path, Connection::Mode::Read);
        } catch (const StoreError& e) {
            if (e.notAStore) throw;
        }
    }
    return std::make_unique<Connection>(path, Connection::Mode::ReadImmutable);
}

class SqlitePrefStore final : public PrefStore {
public:
    // A writable store, or (connection read-only or null) one whose writes cannot be saved, for reason.
    SqlitePrefStore(std::string path, std::unique_ptr<Connection> connection, std::string reason)
        : path_(std::move(path)), conn_(std::move(connection)), problem_(std::move(reason)),
          writable_(problem_.empty()) {}

    int getInt(const std::string& key, int defaultValue) override {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
        return lookup(key).value_or(defaultValue);
    }

    bool setInt(const std::string& key, int value) override {
        // Kept first, so the run stays consistent whatever the disk says: later reads see the value.
        unsaved_[key] = value;
        if (!writable_) return false;
        return save();
    }

    bool hasKey(const std::string& key) override { return unsaved_.count(key) || lookup(key).has_value(); }

    std::vector<std::pair<std::string, int>> all() override {
        std::vector<std::pair<std::string, int>> entries;
        if (conn_ && conn_->hasTable()) {
            sqlite3_stmt* all = conn_->all();
            InUse use(all);
            int rc;
            while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
                const char* key = static_cast<const char*>(sqlite3_column_blob(all, 0));
                entries.emplace_back(std::string(key ? key : "", sqlite3_column_bytes(all, 0)),
                                     sqlite3_column_int(all, 1));
            }
            if (rc != SQLITE_DONE) readFailed("the list of keys");
        }
        if (unsaved_.empty()) return entries;
        std::map<std::string, int> merged(entries.begin(), entries.end());
        for (const auto& [key, value] : unsaved_) merged[key] = value;
        return {merged.begin(), merged.end()};
    }

    const std::string& saveProblem() const override { return problem_; }

    bool retrySaving() override {
        if (unsaved_.empty()) return true;
        if (!writable_) {
            // Never moves anything aside: a file that turned bad meanwhile is left as it is.
            try {
                conn_ = std::make_unique<Connection>(path_, Connection::Mode::Write);
            } catch (const StoreError& e) {
                problem_ = e.notAStore ? "disk error" : e.reason;
                return false;
            }
            writable_ = true;
        }
        return save();
    }

private:
    // Writes every unsaved value at once; all of them are stored, or none.
    bool save() {
        sqlite3* db = conn_->db();
        const bool several = unsaved_.size() > 1;
        int rc = several ? execRc(db, "BEGIN IMMEDIATE") : SQLITE_OK;
        for (auto it = unsaved_.begin(); rc == SQLITE_OK && it != unsaved_.end(); ++it) {
            sqlite3_stmt* set = conn_->set();
            InUse use(set);
            bindKey(set, it->first);
            sqlite3_bind_int(set, 2, it->second);
            rc = sqlite3_step(set);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (several && rc == SQLITE_OK) rc = execRc(db, "COMMIT");
        if (rc == SQLITE_OK) {
            unsaved_.clear();
            problem_.clear();
            return true;
        }
        const std::string reason = reasonOf(db, rc), detail = sqlite3_errmsg(db);
        if (several && !sqlite3_get_autocommit(db)) execRc(db, "ROLLBACK");
        if (problem_ != reason)
            Log::warn("preference store " + path_ + ": cannot save (" + detail +
                      "); progress is kept for this run and saved when the disk takes it");
        problem_ = reason;
        return false;
    }

    static void bindKey(sqlite3_stmt* stmt, const std::string& key) {
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    std::optional<int> lookup(const std::string& key) {
        if (!conn_ || !conn_->hasTable()) return std::nullopt;
        sqlite3_stmt* get = conn_->get();
        InUse use(get);
        bindKey(get, key);
        int rc = sqlite3_step(get);
        if (rc == SQLITE_ROW) return sqlite3_column_int(get, 0);
        if (rc != SQLITE_DONE) readFailed("\"" + key + "\"");
        return std::nullopt;
    }

    void readFailed(const std::string& what) {
        Log::warnOnce("prefs.read:" + path_, "preference store " + path_ + ": cannot read " + what + " (" +
                                                 sqlite3_errmsg(conn_->db()) + ")");
    }

    std::string path_;
    std::unique_ptr<Connection> conn_;  // null when not even reading was possible
    std::string problem_;               // why writes are not saved; empty when they are
    bool writable_;
    std::map<std::string, int> unsaved_;  // writes the disk refused, so the run still sees them
};

std::string reasonOf(const std::system_error& e) { return reasonOfErrno(e.code().value()); }

void say(std::string* warning, const std::string& message) {
    if (warning) {
        *warning = message;
    } else {
        Log::warn(message);
    }
}

// The store at path when it cannot be written for reason: read-only, or with nothing read at all.
std::unique_ptr<PrefStore> unsavable(const std::string& path, const std::string& reason, const std::string& detail,
                                     std::string* warning) {
    std::unique_ptr<Connection> reading;
    std::string what = "its progress is read";
    try {
        reading = openForReading(path);
    } catch (const StoreError& e) {
        what = "it cannot even be read (" + std::string(e.what()) + "), so the game starts empty";
    }
    say(warning, "preference store " + path + " cannot be written (" + detail + "): " + what +
                     ", and progress made now is kept for this run only until it can be saved");
    return std::make_unique<SqlitePrefStore>(path, std::move(reading), reason);
}

std::unique_ptr<PrefStore> writable(const std::string& path) {
    return std::make_unique<SqlitePrefStore>(path, std::make_unique<Connection>(path, Connection::Mode::Write), "");
}

}  // namespace

std::unique_ptr<PrefStore> openPrefStore(const std::string& path, std::string* warning) {
    if (warning) warning->clear();
    if (path.empty()) throw std::runtime_error("cannot open preference store: no path given");
    if (path == kMemoryPath) return writable(path);

    try {
        preffiles::createParentDirs(path);
        preffiles::createPrivateFile(path);
    } catch (const std::system_error& e) {
        if (e.code().value() == ENOTDIR) throw std::runtime_error("cannot open preference store: " + std::string(e.what()));
        return unsavable(path, reasonOf(e), e.what(), warning);
    }
    try {
        return writable(path);
    } catch (const StoreError& e) {
        if (!e.notAStore) return unsavable(path, e.reason, e.what(), warning);
        // Moved aside only when reading alone says so too: a write that failed oddly never costs progress.
        try {
            openForReading(path);
            return unsavable(path, "disk error", e.what(), warning);
        } catch (const StoreError& reading) {
            if (!reading.notAStore) return unsavable(path, reading.reason, e.what(), warning);
        }
        std::string aside;
        try {
            aside = preffiles::moveAside(path);
        } catch (const std::system_error& moving) {
            say(warning, std::string(moving.what()) + "; the game starts empty and saves nothing");
            return std::make_unique<SqlitePrefStore>(path, nullptr, reasonOf(moving));
        }
        const std::string message = "preference store " + path + " is not readable (" + e.what() +
                                    "); it was kept as " + aside + " and an empty store was started";
        try {
            preffiles::createPrivateFile(path);
            auto fresh = writable(path);
            say(warning, message);
            return fresh;
        } catch (const StoreError& freshFailed) {
            say(warning, message + ", which cannot be written (" + freshFailed.what() + ")");
            return std::make_unique<SqlitePrefStore>(path, nullptr, freshFailed.notAStore ? "disk error" : freshFailed.reason);
        } catch (const std::system_error& freshFailed) {
            say(warning, message + ", which cannot be written (" + freshFailed.what() + ")");
            return std::make_unique<SqlitePrefStore>(path, nullptr, reasonOf(freshFailed));
        }
    }
}

}  // namespace colossal
