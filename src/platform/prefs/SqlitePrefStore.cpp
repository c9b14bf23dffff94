// The preference store on SQLite: one row per key, WAL with full sync so a returned write survives a kill.
#include <sqlite3.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/prefs/PrefFiles.h"
#include "platform/prefs/PrefStore.h"

namespace colossal {
namespace {

constexpr const char* kMemoryPath = ":memory:";

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL CHECK "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)) WITHOUT ROWID";

// The file holds something that is not a store of ours; moving it aside and starting afresh is the cure.
struct NotAStore : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

// A locked or starved database is not the file's fault: those must not send the file aside.
[[noreturn]] void fail(sqlite3* db, int rc, const std::string& what) {
    std::string message = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
            throw std::runtime_error(message);
        default:
            throw NotAStore(message);
    }
}

void exec(sqlite3* db, const char* sql) {
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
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

class SqlitePrefStore final : public PrefStore {
public:
    explicit SqlitePrefStore(const std::string& path) : path_(path) {
        const bool memory = path == kMemoryPath;
        sqlite3* raw = nullptr;
        int flags = SQLITE_OPEN_READWRITE | (memory ? SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY : 0);
        int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
        db_.reset(raw);
        if (rc != SQLITE_OK) fail(raw, rc, "open");
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 5000);
        if (sqlite3_db_readonly(raw, "main") == 1) throw NotAStore("the file cannot be written");
        // Until the file is known to be ours, closing must not checkpoint anything into it.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        std::string check = queryText(raw, "PRAGMA quick_check");
        if (check != "ok") throw NotAStore("damaged: " + check);
        const bool fresh = queryText(raw, "SELECT count(*) FROM sqlite_schema") == "0";
        if (!fresh) {
            const char* ours = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
            if (queryText(raw, ours) != "1") throw NotAStore("it holds other data");
            prepareStatements();  // a table of that name but another shape fails here
        }
        if (!memory) exec(raw, "PRAGMA journal_mode = WAL");
        exec(raw, "PRAGMA synchronous = FULL");
        if (fresh) {
            exec(raw, kCreateTable);
            prepareStatements();
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }

    int getInt(const std::string& key, int defaultValue) override {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
        return lookup(key).value_or(defaultValue);
    }

    void setInt(const std::string& key, int value) override {
        InUse use(set_.get());
        bindKey(set_.get(), key);
        sqlite3_bind_int(set_.get(), 2, value);
        int rc = sqlite3_step(set_.get());
        if (rc == SQLITE_DONE) {
            if (!unsaved_.empty()) unsaved_.erase(key);
            return;
        }
        // Keep the run consistent even when the disk refuses (full, failing): later reads see the value.
        unsaved_[key] = value;
        Log::warnOnce("prefs.write:" + path_, "preference store " + path_ + ": cannot save \"" + key +
                                                  "\" (" + sqlite3_errmsg(db_.get()) +
                                                  "); unsaved values are kept for this run only");
    }

    bool hasKey(const std::string& key) override { return unsaved_.count(key) || lookup(key).has_value(); }

    std::vector<std::pair<std::string, int>> all() override {
        std::vector<std::pair<std::string, int>> entries;
        {
            InUse use(all_.get());
            int rc;
            while ((rc = sqlite3_step(all_.get())) == SQLITE_ROW) {
                const char* key = static_cast<const char*>(sqlite3_column_blob(all_.get(), 0));
                entries.emplace_back(std::string(key ? key : "", sqlite3_column_bytes(all_.get(), 0)),
                                     sqlite3_column_int(all_.get(), 1));
            }
            if (rc != SQLITE_DONE) readFailed("the list of keys");
        }
        if (unsaved_.empty()) return entries;
        std::map<std::string, int> merged(entries.begin(), entries.end());
        for (const auto& [key, value] : unsaved_) merged[key] = value;
        return {merged.begin(), merged.end()};
    }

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

    static void bindKey(sqlite3_stmt* stmt, const std::string& key) {
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    std::optional<int> lookup(const std::string& key) {
        InUse use(get_.get());
        bindKey(get_.get(), key);
        int rc = sqlite3_step(get_.get());
        if (rc == SQLITE_ROW) return sqlite3_column_int(get_.get(), 0);
        if (rc != SQLITE_DONE) readFailed("\"" + key + "\"");
        return std::nullopt;
    }

    void readFailed(const std::string& what) {
        Log::warnOnce("prefs.read:" + path_, "preference store " + path_ + ": cannot read " + what + " (" +
                                                 sqlite3_errmsg(db_.get()) + ")");
    }

    std::string path_;
    Db db_;  // declared before the statements so that they are finalized first
    Stmt set_, get_, all_;
    std::map<std::string, int> unsaved_;  // writes the disk refused, so the run still sees them
};

}  // namespace

std::unique_ptr<PrefStore> openPrefStore(const std::string& path, std::string* warning) {
    if (warning) warning->clear();
    if (path.empty()) throw std::runtime_error("cannot open preference store: no path given");
    if (path == kMemoryPath) return std::make_unique<SqlitePrefStore>(path);

    preffiles::createParentDirs(path);
    preffiles::createPrivateFile(path);
    try {
        return std::make_unique<SqlitePrefStore>(path);
    } catch (const NotAStore& bad) {
        const std::string aside = preffiles::moveAside(path);
        const std::string message = "preference store " + path + " is not readable (" + bad.what() +
                                    "); it was kept as " + aside + " and an empty store was started";
        if (warning) {
            *warning = message;
        } else {
            Log::warn(message);
        }
        preffiles::createPrivateFile(path);
        try {
            return std::make_unique<SqlitePrefStore>(path);
        } catch (const std::exception& e) {
            throw std::runtime_error("cannot open a fresh preference store at " + path + ": " + e.what());
        }
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("cannot open preference store " + path + ": " + e.what());
    }
}

}  // namespace colossal
