#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stored in the type column; the numbers are part of the file format.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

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
    // While the file cannot be written (full disk, read-only folder or medium) the first failure is
    // logged and the keys changed since are remembered; the first write that goes through again also
    // writes them, so the file catches up with the session.
    bool cannotWrite = false;
    bool unsavedDeleteAll = false;
    std::set<std::string> unsaved;
    std::vector<std::string> batchKeys;  // keys the open batch changed (all of them, for a failed batch)
    bool batchDeleteAll = false;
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
            attempt.values.insert_or_assign(
                std::move(key), Value(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(stmt, 2))));
            continue;
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            attempt.values.insert_or_assign(std::move(key),
                                            Value(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN()));
            continue;
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            attempt.values.insert_or_assign(std::move(key),
                                            Value(std::in_place_type<std::string>, ColumnText(stmt, 2)));
            continue;
        }
        // Left in the file untouched: the next Set of the key replaces it.
        Debug::LogWarningf("PlayerPrefs: ignoring key '{}' with unreadable value (type {}, storage {})", key, type,
                           storage);
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return rc;
}

// Trouble with the place the file is in rather than with what it holds: the write can succeed later.
bool IsPlaceTrouble(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_FULL || primary == SQLITE_IOERR ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

bool NonEmptyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0);
}

bool Present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The first bytes of a file as the player left it, read without ever blocking (the caller has made sure
// it is a regular file, but it may be swapped meanwhile).
struct FileHead {
    bool readable = false;
    std::string bytes;  // up to 100: the SQLite header
    long long size = 0;
};

FileHead ReadHead(const std::string& path) {
    FileHead head;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return head;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buffer[100];
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
        if (n >= 0) {
            head.readable = true;
            head.bytes.assign(buffer, static_cast<size_t>(n));
            head.size = static_cast<long long>(st.st_size);
        }
    }
    ::close(fd);
    return head;
}

std::uint32_t BigEndian(const std::string& bytes, size_t at, size_t width) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Why the file at path is plainly not a whole store, judged from its header before SQLite touches it;
// empty when it may be one (or when nothing can be told now). SQLite tidies a database's -wal and -shm
// files when it closes it, even one it cannot read, so a file that is plainly not SQLite is turned down
// here and its companions are kept as found. A file cut short is also caught here: SQLite reads the
// missing tail of the last page as zeros and its integrity check passes.
std::string HeaderProblem(const std::string& path) {
    // A commit under way (or one a kill interrupted) leaves the file between two states with its journal
    // beside it; SQLite sorts that out, so the file is not judged then. (Its first page keeps the magic
    // once written; only a store being created has none yet.)
    auto committing = [&] { return Present(path + "-journal"); };
    if (committing()) return {};
    const FileHead first = ReadHead(path);
    if (!first.readable || first.size == 0) return {};  // missing or unreadable: SQLite creates it or says why
    const FileHead second = ReadHead(path);
    if (committing() || first.bytes != second.bytes || first.size != second.size) return {};  // written meanwhile

    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating NUL
    const std::string& h = first.bytes;
    if (h.size() < sizeof kMagic || std::memcmp(h.data(), kMagic, sizeof kMagic) != 0) return "not an SQLite file";
    if (h.size() < 100) return fmt::format("cut short: {} bytes, less than a header", h.size());
    // Pages still in a WAL log are not in the file yet.
    if (NonEmptyFile(path + "-wal")) return {};
    // The page count at offset 28 holds only when the change counter (24) matches the version number
    // that validates it (92); files written by SQLite before 3.7.0 may lack it.
    const std::uint32_t rawPageSize = BigEndian(h, 16, 2);
    const long long pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    const std::uint32_t pages = BigEndian(h, 28, 4);
    if (pages == 0 || BigEndian(h, 24, 4) != BigEndian(h, 92, 4) || pageSize < 512) return {};
    if (first.size != pageSize * pages)
        return fmt::format("its size ({} bytes) is not the {} pages of {} bytes its header gives", first.size, pages,
                           pageSize);
    return {};
}

// Percent-encodes a path for an SQLite URI filename.
std::string UriPath(const std::string& path) {
    std::string out = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// A session that could read the store but not write it (an earlier version of the game kept a WAL
// journal, which a reader of a read-only file creates -wal and -shm files for, read-only like the file)
// leaves them behind; SQLite then opens the store read-write but the index read-only, and refuses every
// write. Once the store can be written again they are made writable like it, or the index (rebuilt from
// the log) and an empty log are removed.
void RepairSidecars(const std::string& path) {
    struct stat db {};
    if (::stat(path.c_str(), &db) != 0 || !S_ISREG(db.st_mode) || ::access(path.c_str(), W_OK) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        struct stat st {};
        if (::lstat(side.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(side.c_str(), W_OK) == 0) continue;
        if (::chmod(side.c_str(), db.st_mode & 0666) == 0 && ::access(side.c_str(), W_OK) == 0) {
            Debug::LogWarningf("PlayerPrefs: '{}' was left read-only by an earlier session; made it writable", side);
            continue;
        }
        const bool removable = std::strcmp(suffix, "-shm") == 0 || st.st_size == 0;
        if (removable && ::unlink(side.c_str()) == 0)
            Debug::LogWarningf("PlayerPrefs: '{}' was left read-only by an earlier session; removed it", side);
        else
            Debug::LogErrorf("PlayerPrefs: '{}' is read-only and cannot be repaired; saving may fail", side);
    }
}

// An open connection with its first read done: the integrity check, which also rolls back a commit that
// a kill interrupted. A store that cannot be written is read from the file as it stands.
int OpenAndCheck(Attempt& attempt, const std::string& path, std::string& text, std::string_view& what) {
    what = "cannot open";
    int rc = sqlite3_open_v2(path.c_str(), &attempt.store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3* db = attempt.store.db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A read-only file is still the player's progress: it is read, and played, but never written.
    attempt.readOnly = sqlite3_db_readonly(db, "main") == 1;
    // The first read of the file: random bytes or a text file fail here with SQLITE_NOTADB.
    what = "integrity check";
    rc = QueryFirst(db, "PRAGMA integrity_check(1)", text);
    // A store kept with a WAL journal needs a writable index beside it to be read at all. When it cannot
    // have one (read-only folder, full disk) and its log is empty, the file alone is the whole store:
    // it is read as unchangeable, and nothing is written.
    if (rc != SQLITE_OK && IsPlaceTrouble(rc) && !NonEmptyFile(path + "-wal") && !Present(path + "-journal")) {
        attempt.store.Reset();
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        const int again = sqlite3_open_v2((UriPath(path) + "?immutable=1").c_str(), &attempt.store.db, flags, nullptr);
        if (again != SQLITE_OK) return again;
        sqlite3_extended_result_codes(attempt.store.db, 1);
        attempt.readOnly = true;
        rc = QueryFirst(attempt.store.db, "PRAGMA integrity_check(1)", text);
    }
    return rc;
}

Attempt TryOpen(const std::string& path) {
    Attempt attempt;
    if (std::string problem = HeaderProblem(path); !problem.empty()) return Unusable(std::move(attempt), problem);
    RepairSidecars(path);
    std::string text;
    std::string_view what;
    if (const int rc = OpenAndCheck(attempt, path, text, what); rc != SQLITE_OK)
        return Failure(std::move(attempt), rc, what);
    sqlite3* db = attempt.store.db;
    int rc = SQLITE_OK;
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
        // The application's id marks a file as its own, so another program's SQLite file at the same path
        // is never mistaken for a store.
        const ApplicationDescription& app = Application::description();
        if (text != std::to_string(app.prefsApplicationId))
            return Unusable(std::move(attempt), fmt::format("not a {} store (application id {})", app.name, text));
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

    // A rollback journal with synchronous=FULL: a commit has synced its journal, then the file, before the
    // call returns, and a kill at any point leaves a journal that the next open rolls back, so a write is
    // whole and on disk when Set... returns. Unlike a WAL journal it needs no writable index beside the
    // file to be read, so a store on a full disk or in a read-only folder is still read, and starting
    // several processes at once needs no exclusive switch of the journal mode (which does not wait for a
    // lock). A store kept with a WAL journal by an earlier version is switched back here; while another
    // process has it open it stays as it is.
    if ((rc = QueryFirst(db, "PRAGMA journal_mode", text)) != SQLITE_OK)
        return Failure(std::move(attempt), rc, "reading the journal mode");
    if (const std::string mode = text; mode != "delete") {
        if (QueryFirst(db, "PRAGMA journal_mode=DELETE", text) != SQLITE_OK)
            Debug::LogWarningf("PlayerPrefs: '{}' keeps its {} journal for now: {}", path, mode, sqlite3_errmsg(db));
    }
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return Failure(std::move(attempt), rc, "setting synchronous mode");

    if (fresh) {
        const std::string create = fmt::format(
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT "
            "ROWID;"
            "PRAGMA application_id={};"
            "PRAGMA user_version={};"
            "COMMIT;",
            Application::description().prefsApplicationId, kSchemaVersion);
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Failure(std::move(attempt), rc, "creating the table");
    }

    Store& s = attempt.store;
    if ((rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                 &s.upsert, nullptr)) != SQLITE_OK ||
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

// Renames path (and its -wal, -shm and -journal files) to a free "<path>.corrupt-<time>[-N]"; returns the new name,
// or an empty string with error set.
std::string SetAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + Timestamp();
    for (int n = 0; n < kMaxAsideSuffix; ++n) {
        const std::string aside = n == 0 ? base : fmt::format("{}-{}", base, n);
        if (Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm") || Exists(aside + "-journal")) continue;
        const int err = RenameNoReplace(path, aside);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = std::generic_category().message(err);
            return {};
        }
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            const std::string from = path + companion;
            if (!Exists(from)) continue;
            if (const int e = RenameNoReplace(from, aside + companion); e != 0) {
                // A stale log or journal left next to the new store would be replayed into it.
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
    s.cannotWrite = false;
    s.unsaved.clear();
    s.unsavedDeleteAll = false;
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

// Remembers what a write that could not reach the file changed, for the catch-up.
void NoteUnsaved(State& s, const std::string* key) {
    if (key)
        s.unsaved.insert(*key);
    else {
        s.unsaved.clear();
        s.unsavedDeleteAll = true;
    }
}

// Writes what the session changed while the file could not be written: one transaction, so the file
// holds the session's values or stays as it was.
void CatchUp(State& s) {
    sqlite3* db = s.store.db;
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    auto run = [&](sqlite3_stmt* stmt, const std::string* key, const Value* value) {
        if (!ok) return;
        int rc = key ? sqlite3_bind_text64(stmt, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8) : SQLITE_OK;
        if (rc == SQLITE_OK && value) {
            rc = sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()) + kTypeInt);
            if (rc == SQLITE_OK) {
                if (const int* i = std::get_if<int>(value))
                    rc = sqlite3_bind_int(stmt, 3, *i);
                else if (const float* f = std::get_if<float>(value))
                    rc = sqlite3_bind_double(stmt, 3, *f);
                else
                    rc = sqlite3_bind_text64(stmt, 3, std::get<std::string>(*value).data(),
                                             std::get<std::string>(*value).size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        ok = rc == SQLITE_DONE;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    };
    if (s.unsavedDeleteAll) {
        run(s.store.eraseAll, nullptr, nullptr);
        for (const auto& [key, value] : s.values) run(s.store.upsert, &key, &value);
    }
    for (const std::string& key : s.unsaved) {
        const auto it = s.values.find(key);
        if (it != s.values.end())
            run(s.store.upsert, &key, &it->second);
        else
            run(s.store.erase, &key, nullptr);
    }
    if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return;  // still not writable: the next write tries again
    }
    Debug::Logf("PlayerPrefs: '{}' can be written again; saved the {} changes made meanwhile", s.path,
                s.unsavedDeleteAll ? s.values.size() + 1 : s.unsaved.size());
    s.unsaved.clear();
    s.unsavedDeleteAll = false;
    s.cannotWrite = false;
}

// Runs one prepared write; bind fills the parameters after ?1 (the key, or null for a write of all keys).
template <class Bind>
void Write(State& s, sqlite3_stmt* stmt, std::string_view what, const std::string* key, Bind&& bind) {
    if (!s.store.db) return;
    if (s.batchDepth > 0) {
        if (key)
            s.batchKeys.push_back(*key);
        else
            s.batchDeleteAll = true;
    }
    // Once a batch has failed its remaining writes stay in memory too, so the file gets all or none.
    if (s.batchDepth > 0 && s.batchFailed) return;
    int rc = key ? sqlite3_bind_text64(stmt, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = bind(stmt);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        const char* message = rc == SQLITE_OK || rc == SQLITE_ROW ? "unexpected result" : sqlite3_errmsg(s.store.db);
        const bool place = IsPlaceTrouble(rc);
        // A file that cannot be written fails every write alike: said once, not at every change.
        if (!place || !s.cannotWrite) {
            if (key)
                Debug::LogErrorf("PlayerPrefs: could not {} '{}' in '{}': {}", what, *key, s.path, message);
            else
                Debug::LogErrorf("PlayerPrefs: could not {} in '{}': {}", what, s.path, message);
            if (place)
                Debug::LogErrorf(
                    "PlayerPrefs: '{}' cannot be written now; changes are kept for this session and saved once "
                    "it can be written again",
                    s.path);
        }
        if (place) {
            s.cannotWrite = true;
            if (s.batchDepth == 0) NoteUnsaved(s, key);
        }
        if (s.batchDepth > 0) s.batchFailed = true;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE && s.cannotWrite && s.batchDepth == 0) CatchUp(s);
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
        Debug::LogErrorf(
            "PlayerPrefs: cannot keep a store at '{}' ({}); using an in-memory store, nothing will be saved", path,
            why);
        OpenInMemoryLocked(s);
        return false;
    };
    if (path.empty()) return fallBack("empty path");
    // Only a regular file (or a link to one) is a store: a device, a pipe, a socket or a folder is never
    // opened, read or moved aside.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fallBack("not a regular file");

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
    const std::string& folder = Application::description().dataFolder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return (fs::path(data) / folder / "prefs.db").string();
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return (fs::path(home) / ".local" / "share" / folder / "prefs.db").string();
    return "./" + folder + "-prefs.db";
}

const std::string& PlayerPrefs::Path() { return GetState().path; }

void PlayerPrefs::SetInt(const std::string& key, int value) { SetValue(key, Value(std::in_place_type<int>, value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    SetValue(key, Value(std::in_place_type<float>, value));
}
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
        bool quiet;  // the file was already known not to be writable: no more lines about it
        ~End() {
            --s.batchDepth;
            if (!outer) return;
            const std::vector<std::string> keys = std::exchange(s.batchKeys, {});
            const bool all = std::exchange(s.batchDeleteAll, false);
            if (!db || db != s.store.db) return;
            if (!s.batchFailed && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                const bool place = IsPlaceTrouble(sqlite3_extended_errcode(db));
                if (!(place && quiet))
                    Debug::LogErrorf("PlayerPrefs: could not commit a batch of writes in '{}': {}", s.path,
                                     sqlite3_errmsg(db));
                s.cannotWrite = s.cannotWrite || place;
                s.batchFailed = true;
            }
            if (s.batchFailed) {
                if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                if (s.cannotWrite) {
                    if (all) NoteUnsaved(s, nullptr);
                    for (const std::string& key : keys) NoteUnsaved(s, &key);
                }
                if (!quiet)
                    Debug::LogErrorf(
                        "PlayerPrefs: a batch of writes was not saved in '{}'; its values are kept for this session",
                        s.path);
            } else if (s.cannotWrite) {
                CatchUp(s);
            }
            s.batchFailed = false;
        }
    } end{s, outer, db, s.cannotWrite};
    writes();
}

void PlayerPrefs::Save() {
    // Every write is committed as it happens; this stays as the flush point callers expect.
    Lock lock;
    Use(lock);
}

}  // namespace engine
