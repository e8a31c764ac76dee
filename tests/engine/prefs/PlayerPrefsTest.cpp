/*
 * Checks the everyday behaviour of PlayerPrefs: typed values, deletes, switching stores, the
 * default path, refused writes and batches. PlayerPrefs is used through static calls on one
 * current store, so the tests depend on the fixture closing it between them. Persistence is shown
 * by closing and reopening the same path, which makes the later reads come from the file. Where
 * the state of the file matters while the store is open, a second SQLite connection reads or
 * breaks it. LogCapture is created or cleared just before the step whose messages are counted.
 */
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <variant>

#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "tests/engine/prefs/PrefsTest.h"

namespace engine {
namespace {

using Stored = std::variant<int, float, std::string>;

// The alternative held by value decides which setter is used and which getter must return it. The
// key is a std::string so that it can carry a NUL.
struct TypedCase {
    const char* name;
    std::string key;
    Stored value;
};

// Sentinels no case stores, so a wrong-type read is told apart from a stored zero or empty string.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = 2.5f;
const std::string kStringDefault = "fallback";

// Stored has three alternatives, so whatever is neither int nor float is a string and std::get
// cannot throw here.
void Set(const TypedCase& c) {
    if (const int* i = std::get_if<int>(&c.value)) PlayerPrefs::SetInt(c.key, *i);
    else if (const float* f = std::get_if<float>(&c.value)) PlayerPrefs::SetFloat(c.key, *f);
    else PlayerPrefs::SetString(c.key, std::get<std::string>(c.value));
}

// Reads the key as all three types. Only the stored type may give the value, and the other two
// must give the caller's default: for key "i0" holding 0, GetInt gives 0, GetFloat 2.5 and
// GetString "fallback".
void ExpectStored(const TypedCase& c, const char* when) {
    SCOPED_TRACE(testing::Message() << c.name << " " << when);
    EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
    const int i = PlayerPrefs::GetInt(c.key, kIntDefault);
    const float f = PlayerPrefs::GetFloat(c.key, kFloatDefault);
    const std::string s = PlayerPrefs::GetString(c.key, kStringDefault);
    EXPECT_EQ(i, std::holds_alternative<int>(c.value) ? std::get<int>(c.value) : kIntDefault);
    if (const float* want = std::get_if<float>(&c.value)) {
        // Bit for bit: the sign of zero, denormals and NaN must all come back.
        if (std::isnan(*want)) {
            EXPECT_TRUE(std::isnan(f)) << f;
        } else {
            // Comparing with == would accept 0.0f for -0.0f, while their bit patterns differ in
            // the sign bit.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(*want)) << f;
        }
    } else {
        EXPECT_EQ(f, kFloatDefault);
    }
    EXPECT_EQ(s, std::holds_alternative<std::string>(c.value) ? std::get<std::string>(c.value) : kStringDefault);
}

TEST_F(PrefsTest, TypedValuesRoundTripThroughTheFile) {
    const std::vector<TypedCase> cases = {
        {"int zero", "i0", 0},
        {"int min", "imin", INT_MIN},
        {"int max", "imax", INT_MAX},
        {"float tenth", "f01", 0.1f},
        {"float negative zero", "fneg0", -0.0f},
        {"float denormal", "fdenorm", std::numeric_limits<float>::denorm_min()},
        {"float infinity", "finf", -std::numeric_limits<float>::infinity()},
        {"float nan", "fnan", std::numeric_limits<float>::quiet_NaN()},
        {"empty string", "s0", std::string()},
        {"utf-8 string", "sutf", std::string("Ar\xC3\xAF \xE2\x9C\x93")},
        {"string with NUL", "snul", std::string("a\0b", 3)},
        {"long string", "slong", std::string(200000, 'x')},
        {"empty key", "", 42},
        {"key that looks like SQL", "k'); DROP TABLE prefs; --", std::string("still here")},
        {"key with NUL", std::string("k\0z", 3), 9},
    };
    const std::string path = PathIn("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // Everything is written before anything is checked, so a write that disturbs another key shows
    // up, such as the SQL-like key damaging the table or two keys being merged.
    for (const auto& c : cases) Set(c);
    for (const auto& c : cases) ExpectStored(c, "before reopening");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));  // the NUL key is not cut short

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (const auto& c : cases) ExpectStored(c, "after reopening");
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesValueAndType) {
    const std::string path = PathIn("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // The three setters share one key, and after each change a read as a replaced type must fall
    // back to its default. The reopening shows that the last type, float, is the one in the file.
    PlayerPrefs::SetInt("volume", 5);
    PlayerPrefs::SetString("volume", "loud");
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("volume"), "loud");
    PlayerPrefs::SetFloat("volume", 0.75f);

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("volume", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
}

TEST_F(PrefsTest, DeletesAreKeptInTheFile) {
    const std::string path = PathIn("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetFloat("c", 3.0f);
    {
        // The inner block limits the capture to the two deletes. Deleting a key that was never set
        // must be as quiet as deleting a real one.
        LogCapture log;
        PlayerPrefs::DeleteKey("a");
        PlayerPrefs::DeleteKey("never-set");
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // By now "a" is gone, so this removes "b" and "c". The reopening below proves the rows left
    // the file as well as the session.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("after", 1);  // the store still takes writes after DeleteAll
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PrefsTest, OpenReplacesTheCurrentStore) {
    const std::string first = PathIn("one/prefs.db");  // folders are created on the way
    const std::string second = PathIn("two/deeper/prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(first));
    EXPECT_EQ(PlayerPrefs::Path(), first);
    PlayerPrefs::SetInt("only-in-first", 1);

    // There is no Close before this call: Open itself must let go of the first store, keeping what
    // was written to it, as the reopening of first at the end confirms.
    ASSERT_TRUE(PlayerPrefs::Open(second));
    EXPECT_EQ(PlayerPrefs::Path(), second);
    EXPECT_FALSE(PlayerPrefs::HasKey("only-in-first"));

    PlayerPrefs::OpenInMemory();
    EXPECT_EQ(PlayerPrefs::Path(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("only-in-first"));
    PlayerPrefs::SetInt("memory-only", 1);

    ASSERT_TRUE(PlayerPrefs::Open(first));
    EXPECT_TRUE(PlayerPrefs::HasKey("only-in-first"));
    EXPECT_FALSE(PlayerPrefs::HasKey("memory-only"));
}

// Relies on the fixture's SetUp having closed the store, so the first GetInt meets none.
TEST_F(PrefsTest, UseBeforeOpenWarnsOnceAndKeepsValuesInMemory) {
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("score", -1), -1);
    PlayerPrefs::SetInt("score", 10);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 10);
    EXPECT_TRUE(PlayerPrefs::HasKey("score"));
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::Path(), "");
    // One line for the whole sequence: the first use warns and the calls after it add nothing.
    // ASSERT is used because the next check reads lines()[0].
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("in-memory")) << log.lines()[0];

    // An explicit in-memory store is what the caller asked for: no warning.
    log.Clear();
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("score", 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefsTest, DefaultPathFollowsXdgThenHome) {
    struct EnvCase {
        const char* name;
        // nullopt leaves the variable unset, while an empty string sets it to nothing. The cases
        // expect both to be passed over.
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    const std::vector<EnvCase> cases = {
        {"xdg wins", "/data", "/home/ari", "/data/kestrune/prefs.db"},
        {"xdg with trailing slash", "/data/", "/home/ari", "/data/kestrune/prefs.db"},
        {"no xdg", std::nullopt, "/home/ari", "/home/ari/.local/share/kestrune/prefs.db"},
        {"empty xdg", "", "/home/ari", "/home/ari/.local/share/kestrune/prefs.db"},
        {"relative xdg is ignored", "data", "/home/ari", "/home/ari/.local/share/kestrune/prefs.db"},
        {"nothing set", std::nullopt, std::nullopt, "./kestrune-prefs.db"},
        {"empty home", std::nullopt, "", "./kestrune-prefs.db"},
    };
    // Copies the value into a string, because the pointer from getenv may become invalid once
    // setenv changes the variable.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    // The environment belongs to the whole process, so both values are taken before the loop and
    // put back after it. The loop uses EXPECT rather than ASSERT so that a mismatch still reaches
    // the restore.
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const auto& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(PlayerPrefs::DefaultPath(), c.expected) << c.name;
    }
    put("XDG_DATA_HOME", xdg);
    put("HOME", home);
}

TEST_F(PrefsTest, RefusedWriteIsLoggedWithKeyAndKeptForTheSession) {
    const std::string path = PathIn("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("kept", 1);

    // Another program breaks the file under the open store.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // With the table gone, the open store's next write fails inside SQLite, and the "no such
    // table" text expected below is SQLite's own.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);

    LogCapture log;
    PlayerPrefs::SetInt("level", 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("'level'")) << log.lines()[0];
    EXPECT_TRUE(log.Contains("no such table")) << log.lines()[0];
    // The value never reached the file, so this read can only be served from the session's memory.
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);

    log.Clear();
    PlayerPrefs::DeleteKey("kept");
    PlayerPrefs::DeleteAll();
    // One line for each refused call: DeleteKey names its key, and DeleteAll adds the second.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("'kept'"));
}

// The rows another connection reads: what a crash at that moment would leave on disk.
int RowsOnDisk(const std::string& path) {
    sqlite3* other = nullptr;
    // Stays -1 if the file cannot be opened or the query fails, so a failure is not mistaken for
    // an empty table.
    int rows = -1;
    // Read-only mode keeps the probe from creating a missing file or changing the one under test.
    if (sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            other, "SELECT count(*) FROM prefs",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                // Zero tells sqlite3_exec to go on; another value would abort the query.
                return 0;
            },
            &rows, nullptr);
    // Runs on the failure path too, since SQLite normally hands back a handle even when opening
    // fails. Closing a null handle does nothing.
    sqlite3_close(other);
    return rows;
}

TEST_F(PrefsTest, ABatchReachesTheFileWholeWhenItEnds) {
    const std::string path = PathIn("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("before", 1);
    int rowsInside = -1;
    PlayerPrefs::Batch([&] {
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::DeleteKey("before");
        // The end of the inner batch must not write to disk; if it did, the row count taken below
        // would no longer be 1.
        PlayerPrefs::Batch([] { PlayerPrefs::SetFloat("b", 2.0f); });  // joins the outer batch
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the session sees its writes at once";
        rowsInside = RowsOnDisk(path);
    });
    // The single row is "before", whose delete is still pending. Once the batch ends that row is
    // gone and "a" and "b" are there, which gives 2.
    EXPECT_EQ(rowsInside, 1) << "nothing of a batch is on disk before it ends";
    EXPECT_EQ(RowsOnDisk(path), 2);

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("b"), 2.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
}

TEST_F(PrefsTest, ABatchThatCannotBeSavedIsLoggedOnceAndKeptForTheSession) {
    const std::string path = PathIn("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);

    LogCapture log;
    // The write of "x" is the first to hit the missing table and is logged by name. "y" is then
    // kept in memory without a line of its own, and the end of the batch reports the loss as a
    // whole.
    PlayerPrefs::Batch([] {
        PlayerPrefs::SetInt("x", 1);
        PlayerPrefs::SetInt("y", 2);
    });
    EXPECT_TRUE(log.Contains("could not save 'x'"));
    EXPECT_FALSE(log.Contains("could not save 'y'")) << "after a failed write the rest of the batch stays in memory";
    EXPECT_TRUE(log.Contains("a batch of writes was not saved"));
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("y"), 2);
}

}  // namespace
}  // namespace engine
