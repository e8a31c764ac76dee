#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the type column; the numbers are part of the file format.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Marks a file as ours, so another program's SQLite file at our path is never mistaken for a store.
constexpr int kApplicationId = 0x4B535450;  // "KSTP"
constexpr int kSchemaVersion = 1;
// Long enough to ride out another process's write, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kMaxAsideSuffix = 1000;

// Alternatives in the order of the type column: index() + kTypeInt is what gets stored.
using Value = std::variant<int, float, std::string>;
using ValueMap = std::unordered_map<std::string, Value>;

// A connection with the statements every write goes through, prepared once.
struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    Store(Store&& other) noexcept { *this = std::move(other); }
    Store& operator=(Store&& other) noexcept {
        if (this != &other) {
            Reset();
            db = std::exchange(other.db, nullptr);
            upsert = std::exchange(other.upsert, nullptr);
            erase = std::exchange(other.erase, nullptr);
            eraseAll = std::exchange(other.eraseAll, nullptr);
        }
        return *this;
    }
    ~Store() { Reset(); }

    void Reset() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(eraseAll);
        sqlite3_close_v2(db);
        db = nullptr;
        upsert = erase = eraseAll = nullptr;
    }
};

struct State {
    // Recursive so that a batch can hold it across the writes it runs.
    std::recursive_mutex mutex;
    bool open = false;
    bool readOnly = false;
    std::string path;
    Store store;
    ValueMap values;
    int batchDepth = 0;
    bool batchFailed = false;  // the open batch will not be committed
};
using Lock = std::unique_lock<std::recursive_mutex>;

State& GetState() {
    static State state;
    return state;
}

// Damage to the file itself, as opposed to trouble reaching it (locks, permissions, disk errors).
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

enum class Outcome { Ok, Unusable, Failed };

struct Attempt {
    Outcome outcome = Outcome::Failed;
    bool readOnly = false;
    std::string reason;
    Store store;
    ValueMap values;
};

Attempt Failure(Attempt attempt, int rc, std::string_view what) {
    attempt.outcome = IsDamage(rc) ? Outcome::Unusable : Outcome::Failed;
    const char* message = attempt.store.db ? sqlite3_errmsg(attempt.store.db) : sqlite3_errstr(rc);
    attempt.reason = fmt::format("{}: {}", what, message);
    attempt.store.Reset();
    attempt.values.clear();
    return attempt;
}

Attempt Unusable(Attempt attempt, std::string reason) {
    attempt.outcome = Outcome::Unusable;
    attempt.reason = std::move(reason);
    attempt.store.Reset();
    attempt.values.clear();
    return attempt;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// First column of the first row as text (empty without a row).
int QueryFirst(sqlite3* db, const char* sql, std::string& out) {
    out.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) out = ColumnText(stmt, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);  // keeps the error for sqlite3_errmsg
    return rc;
}

// Empty when the prefs table has our columns, otherwise what is wrong with it.
int CheckTable(sqlite3* db, std::string& problem) {
    problem.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
    std::string columns;
    bool keyIsPrimary = false;
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string name = ColumnText(stmt, 1);
        if (name == "key") keyIsPrimary = sqlite3_column_int(stmt, 5) == 1;
        columns += columns.empty() ? name : "," + name;
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return rc;
    if (columns.empty())
        problem = "it has no prefs table";
    else if (columns != "key,type,value" || !keyIsPrimary)
        problem = fmt::format("its prefs table has unexpected columns ({})", columns);
    return SQLITE_OK;
}

int LoadValues(Attempt& attempt) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(attempt.store.db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = ColumnText(stmt, 0);
        const int type = sqlite3_column_int(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                attempt.values.insert_or_assign(std::move(key), Value(std::in_place_type<int>, static_cast<int>(v)));
                continue;
            }
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            attempt.values.insert_or_assign(std::move(key),
                                            Value(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(stmt, 2))));
            continue;
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            attempt.values.insert_or_assign(std::move(key),
                                            Value(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN()));
            continue;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            attempt.values.insert_or_assign(std::move(key), Value(std::in_place_type<std::string>, ColumnText(stmt, 2)));
            continue;
        }
        // Left in the file untouched: the next Set of the key replaces it.
        Debug::LogWarningf("PlayerPrefs: ignoring key '{}' with unreadable value (type {}, storage {})", key, type, storage);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return rc;
}

// SQLite tidies a database's -wal and -shm files when it closes it, even one it cannot read, so a file
// that is plainly not SQLite is turned down before SQLite touches it and its companions are kept as found.
bool LooksLikeSqlite(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating NUL
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // missing or unreadable: SQLite creates it or reports why
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    const std::streamsize n = in.gcount();
    return n == 0 || (n == static_cast<std::streamsize>(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0);
}

Attempt TryOpen(const std::string& path) {
    Attempt attempt;
    if (!LooksLikeSqlite(path)) return Unusable(std::move(attempt), "not an SQLite file");
    int rc = sqlite3_open_v2(path.c_str(), &attempt.store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failure(std::move(attempt), rc, "cannot open");
    sqlite3* db = attempt.store.db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A read-only file is still the player's progress: it is read, and played, but never written.
    attempt.readOnly = sqlite3_db_readonly(db, "main") == 1;

    std::string text;
    // The first read of the file: random bytes or a text file fail here with SQLITE_NOTADB.
    if ((rc = QueryFirst(db, "PRAGMA integrity_check(1)", text)) != SQLITE_OK)
        return Failure(std::move(attempt), rc, "integrity check");
    if (text != "ok") {
        std::replace(text.begin(), text.end(), '\n', ' ');  // one report, one log line
        return Unusable(std::move(attempt), "integrity check: " + text);
    }

    if ((rc = QueryFirst(db, "SELECT count(*) FROM sqlite_master", text)) != SQLITE_OK)
        return Failure(std::move(attempt), rc, "reading the schema");
    const bool fresh = text == "0";
    if (fresh && attempt.readOnly) {
        attempt.outcome = Outcome::Ok;  // an empty read-only file: a store with no keys
        return attempt;
    }
    if (!fresh) {
        if ((rc = QueryFirst(db, "PRAGMA application_id", text)) != SQLITE_OK)
            return Failure(std::move(attempt), rc, "reading the schema");
        if (text != std::to_string(kApplicationId))
            return Unusable(std::move(attempt), fmt::format("not a Kestrune store (application id {})", text));
        std::string problem;
        if ((rc = CheckTable(db, problem)) != SQLITE_OK) return Failure(std::move(attempt), rc, "reading the schema");
        if (!problem.empty()) return Unusable(std::move(attempt), problem);
    }

    if (attempt.readOnly) {
        if ((rc = LoadValues(attempt)) != SQLITE_OK) return Failure(std::move(attempt), rc, "reading values");
        attempt.store.Reset();  // nothing goes through it: writes stay in memory for the session
        attempt.outcome = Outcome::Ok;
        return attempt;
    }

    if ((rc = QueryFirst(db, "PRAGMA journal_mode=WAL", text)) != SQLITE_OK)
        return Failure(std::move(attempt), rc, "setting the journal mode");
    if (text != "wal")
        Debug::LogWarningf("PlayerPrefs: '{}' cannot use a WAL journal here (journal mode {}); writes stay durable but slower", path,
                           text);
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failure(std::move(attempt), rc, "setting synchronous mode");

    if (fresh) {
        const std::string create = fmt::format(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA application_id={};"
            "PRAGMA user_version={};"
            "COMMIT;",
            kApplicationId, kSchemaVersion);
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Failure(std::move(attempt), rc, "creating the table");
    }

    Store& s = attempt.store;
    if ((rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &s.upsert,
                                 nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &s.erase, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &s.eraseAll, nullptr)) != SQLITE_OK)
        return Failure(std::move(attempt), rc, "preparing statements");

    if ((rc = LoadValues(attempt)) != SQLITE_OK) return Failure(std::move(attempt), rc, "reading values");
    attempt.outcome = Outcome::Ok;
    return attempt;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // Anything but a clear "not there" counts as taken: a name is never reused on a guess.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // Without kernel or filesystem support the caller's Exists check is what keeps old files safe.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, n);
}

// Renames path (and its -wal/-shm files) to a free "<path>.corrupt-<time>[-N]"; returns the new name,
// or an empty string with error set.
std::string SetAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + Timestamp();
    for (int n = 0; n < kMaxAsideSuffix; ++n) {
        const std::string aside = n == 0 ? base : fmt::format("{}-{}", base, n);
        if (Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm")) continue;
        const int err = RenameNoReplace(path, aside);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = std::generic_category().message(err);
            return {};
        }
        for (const char* companion : {"-wal", "-shm"}) {
            const std::string from = path + companion;
            if (!Exists(from)) continue;
            if (const int e = RenameNoReplace(from, aside + companion); e != 0) {
                // A stale WAL left next to the new store would be replayed into it.
                std::error_code ec;
                fs::remove(from, ec);
                Debug::LogErrorf("PlayerPrefs: could not move '{}' aside ({}); removed it", from,
                                 std::generic_category().message(e));
            }
        }
        return aside;
    }
    error = "no free name to keep it under";
    return {};
}

void CloseLocked(State& s) {
    s.store.Reset();
    s.values.clear();
    s.path.clear();
    s.open = false;
    s.readOnly = false;
    s.batchFailed = s.batchDepth > 0;  // a store closed inside a batch commits none of it
}

void OpenInMemoryLocked(State& s) {
    CloseLocked(s);
    s.open = true;
}

State& Use(Lock& lock) {
    State& s = GetState();
    lock = Lock(s.mutex);
    if (!s.open) {
        OpenInMemoryLocked(s);
        Debug::LogWarning("PlayerPrefs: used before Open(); using an in-memory store, nothing will be saved");
    }
    return s;
}

// Runs one prepared write; bind fills the parameters after ?1 (the key).
template <class Bind>
void Write(State& s, sqlite3_stmt* stmt, std::string_view what, const std::string* key, Bind&& bind) {
    // Once a batch has failed its remaining writes stay in memory too, so the file gets all or none.
    if (!s.store.db || (s.batchDepth > 0 && s.batchFailed)) return;
    int rc = key ? sqlite3_bind_text64(stmt, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = bind(stmt);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        const char* message = rc == SQLITE_OK || rc == SQLITE_ROW ? "unexpected result" : sqlite3_errmsg(s.store.db);
        if (key)
            Debug::LogErrorf("PlayerPrefs: could not {} '{}' in '{}': {}", what, *key, s.path, message);
        else
            Debug::LogErrorf("PlayerPrefs: could not {} in '{}': {}", what, s.path, message);
        if (s.batchDepth > 0) s.batchFailed = true;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void SetValue(const std::string& key, Value value) {
    Lock lock;
    State& s = Use(lock);
    Write(s, s.store.upsert, "save", &key, [&](sqlite3_stmt* stmt) {
        int rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()) + kTypeInt);
        if (rc != SQLITE_OK) return rc;
        if (const int* i = std::get_if<int>(&value)) return sqlite3_bind_int(stmt, 3, *i);
        if (const float* f = std::get_if<float>(&value)) return sqlite3_bind_double(stmt, 3, *f);
        const std::string& text = std::get<std::string>(value);
        return sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
    // Kept even when the write failed: the game goes on with what it set, for this session.
    s.values.insert_or_assign(key, std::move(value));
}

template <class T>
T GetValue(const std::string& key, T defaultValue) {
    Lock lock;
    State& s = Use(lock);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
    State& s = GetState();
    Lock lock(s.mutex);
    CloseLocked(s);

    auto fallBack = [&](std::string_view why) {
        Debug::LogErrorf("PlayerPrefs: cannot keep a store at '{}' ({}); using an in-memory store, nothing will be saved",
                         path, why);
        OpenInMemoryLocked(s);
        return false;
    };
    if (path.empty()) return fallBack("empty path");

    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) return fallBack(fmt::format("cannot create folder '{}': {}", parent.string(), ec.message()));
    }

    Attempt attempt = TryOpen(path);
    // A read-only file is left exactly as it is, even a damaged one: the player made it so.
    if (attempt.outcome == Outcome::Unusable && attempt.readOnly) return fallBack("read-only, " + attempt.reason);
    if (attempt.outcome == Outcome::Unusable && Exists(path)) {
        std::string error;
        const std::string aside = SetAside(path, error);
        if (aside.empty()) return fallBack(fmt::format("{}; could not move it aside: {}", attempt.reason, error));
        Debug::LogErrorf("PlayerPrefs: '{}' is not a usable store ({}); kept it as '{}' and started a new store", path,
                         attempt.reason, aside);
        attempt = TryOpen(path);
    }
    if (attempt.outcome != Outcome::Ok) return fallBack(attempt.reason);

    s.store = std::move(attempt.store);
    s.values = std::move(attempt.values);
    s.path = path;
    s.open = true;
    s.readOnly = attempt.readOnly;
    if (s.readOnly) {
        Debug::LogErrorf(
            "PlayerPrefs: '{}' is read-only: its {} keys are used for this session, but nothing will be saved", path,
            s.values.size());
        return false;
    }
    Debug::Logf("PlayerPrefs: opened '{}' ({} keys)", path, s.values.size());
    return true;
}

void PlayerPrefs::OpenInMemory() {
    State& s = GetState();
    Lock lock(s.mutex);
    OpenInMemoryLocked(s);
}

void PlayerPrefs::Close() {
    State& s = GetState();
    Lock lock(s.mutex);
    CloseLocked(s);
}

std::string PlayerPrefs::DefaultPath() {
    // As the XDG rules say, a relative XDG_DATA_HOME is ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return (fs::path(data) / "kestrune" / "prefs.db").string();
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return (fs::path(home) / ".local" / "share" / "kestrune" / "prefs.db").string();
    return "./kestrune-prefs.db";
}

const std::string& PlayerPrefs::Path() { return GetState().path; }

void PlayerPrefs::SetInt(const std::string& key, int value) { SetValue(key, Value(std::in_place_type<int>, value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { SetValue(key, Value(std::in_place_type<float>, value)); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, Value(std::in_place_type<std::string>, value));
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return GetValue<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return GetValue<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetValue<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Lock lock;
    State& s = Use(lock);
    return s.values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Lock lock;
    State& s = Use(lock);
    Write(s, s.store.erase, "delete", &key, [](sqlite3_stmt*) { return SQLITE_OK; });
    s.values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    Lock lock;
    State& s = Use(lock);
    Write(s, s.store.eraseAll, "delete all keys", nullptr, [](sqlite3_stmt*) { return SQLITE_OK; });
    s.values.clear();
}

void PlayerPrefs::Batch(const std::function<void()>& writes) {
    Lock lock;
    State& s = Use(lock);
    sqlite3* db = s.store.db;
    const bool outer = s.batchDepth == 0;
    if (outer) {
        s.batchFailed = false;
        if (db && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Debug::LogErrorf("PlayerPrefs: could not start a batch of writes in '{}': {}", s.path, sqlite3_errmsg(db));
            s.batchFailed = true;
        }
    }
    ++s.batchDepth;
    struct End {
        State& s;
        bool outer;
        sqlite3* db;
        ~End() {
            --s.batchDepth;
            if (!outer || !db || db != s.store.db) return;
            if (!s.batchFailed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                Debug::LogErrorf("PlayerPrefs: could not commit a batch of writes in '{}': {}", s.path,
                                 sqlite3_errmsg(db));
                s.batchFailed = true;
            }
            if (s.batchFailed) {
                if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                Debug::LogErrorf(
                    "PlayerPrefs: a batch of writes was not saved in '{}'; its values are kept for this session",
                    s.path);
            }
            s.batchFailed = false;
        }
    } end{s, outer, db};
    writes();
}

void PlayerPrefs::Save() {
    // Every write is committed as it happens; this stays as the flush point callers expect.
    Lock lock;
    Use(lock);
}

}  // namespace engine
