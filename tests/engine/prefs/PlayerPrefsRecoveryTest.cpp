/*
 * Exercises what PlayerPrefs::Open does with a path it cannot use as it stands: a file that is not
 * its store, a place where nothing can be created, and a file locked by another connection. Each
 * test prepares the file before calling Open, then checks the return value, the captured log and
 * the bytes left in the folder. An unusable file is expected under a prefs.db.corrupt- name while
 * Open still succeeds with a new store. A blocked or locked path is expected to make Open return
 * false and leave the existing file where it is.
 */
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <random>
#include <regex>

#include "engine/core/Debug.h"
#include "tests/engine/prefs/PrefsTest.h"

namespace engine {
namespace {

// Formats local time as eight digits, a dash and six digits. The fields run from year to second at
// fixed width, so comparing two stamps as strings compares their times as long as the local clock
// is not set back between them.
std::string Stamp(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local));
}

// The generator is seeded anew on each call, so runs are repeatable and a shorter result is a
// prefix of a longer one: RandomBytes(1000) equals the first 1000 bytes of RandomBytes(4096).
std::string RandomBytes(size_t n) {
    std::mt19937 rng(1234);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>(rng());
    return bytes;
}

// The ASSERT macros need a function returning void. A failed one leaves only this helper, and the
// calling test carries on.
void MakeSqliteFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of ours with its pages past the header overwritten, as a failing disk would leave it.
void MakeDamagedStore(const std::string& path) {
    // 300 values of 100 characters make at least 30000 bytes of payload, enough to pass the size
    // check below.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (int i = 0; i < 300; ++i) PlayerPrefs::SetString(fmt::format("key{}", i), std::string(100, 'v'));
    PlayerPrefs::Close();
    std::string bytes = PrefsTest::ReadBytes(path);
    ASSERT_GT(bytes.size(), 16384u);
    // Replaces bytes 4096 to 12287 and keeps the length. The first 4096 bytes, which hold SQLite's
    // file header, stay intact, so the file still looks like a database from its start.
    bytes.replace(4096, 8192, RandomBytes(8192));
    PrefsTest::WriteBytes(path, bytes);
}

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool withWal;
};

TEST_F(PrefsTest, UnusableFileIsKeptAsideAndANewStoreStarts) {
    const std::vector<BadFile> cases = {
        {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(8192)); }, false},
        {"random bytes with a wal", [](const std::string& p) { WriteBytes(p, RandomBytes(4096)); }, true},
        {"text file", [](const std::string& p) { WriteBytes(p, "volume=0.8\nname=Ari\n"); }, false},
        {"another program's database",
         [](const std::string& p) {
             MakeSqliteFile(p, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
         },
         false},
        {"a prefs table of another program",
         [](const std::string& p) {
             // The table name and columns resemble the real store, yet the file must still be set
             // aside: a table called prefs does not prove ownership.
             MakeSqliteFile(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value);");
         },
         false},
        {"damaged store of ours", MakeDamagedStore, false},
    };
    // regex_match needs the whole name to fit, so a companion ending in -wal is not taken for a
    // second copy. Group 1 is the time stamp.
    const std::regex asideName(R"(prefs\.db\.corrupt-(\d{8}-\d{6}))");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case its own empty folder inside one test. Otherwise the copy set aside by
        // one case would count as a second copy in the next.
        TearDown();
        SetUp();
        const std::string path = PathIn("prefs.db");
        c.make(path);
        const std::string original = ReadBytes(path);
        const std::string wal = RandomBytes(1000);
        if (c.withWal) WriteBytes(path + "-wal", wal);

        LogCapture log;
        // Stamps are taken on both sides of Open, so the check holds even if the second changes
        // during the call.
        const std::string before = Stamp(std::time(nullptr));
        ASSERT_TRUE(PlayerPrefs::Open(path));
        const std::string after = Stamp(std::time(nullptr));
        EXPECT_EQ(PlayerPrefs::Path(), path);

        std::string aside;
        for (const auto& name : Names()) {
            std::smatch m;
            if (std::regex_match(name, m, asideName)) {
                EXPECT_TRUE(aside.empty()) << "set aside twice: " << name;
                aside = PathIn(name);
                EXPECT_GE(m[1].str(), before);
                EXPECT_LE(m[1].str(), after);
            }
        }
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadBytes(aside), original);
        if (c.withWal) {
            EXPECT_EQ(ReadBytes(aside + "-wal"), wal);
        }
        bool named = false;
        // The aside path begins with the store's path, so finding the path alone would prove
        // nothing. The closing quote matches only where the name ends at prefs.db.
        for (const auto& line : log.lines())
            named |= line.find(path + "'") != std::string::npos && line.find(aside) != std::string::npos;
        EXPECT_TRUE(named) << "no line names both files";

        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Close();
        // Drops the lines of the first Open, which name the corrupt- copy, so the last check sees
        // only the second Open.
        log.Clear();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_FALSE(log.Contains("corrupt")) << "the new store was set aside too";
    }
}

TEST_F(PrefsTest, SettingAsideNeverReplacesAnEarlierCopy) {
    // Earlier copies under every name this second (and the next two) could produce.
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> earlier;
    for (int s = 0; s < 3; ++s) {
        earlier.push_back(PathIn("prefs.db.corrupt-" + Stamp(now + s)));
        WriteBytes(earlier.back(), "earlier copy " + std::to_string(s));
    }
    const std::string path = PathIn("prefs.db");
    WriteBytes(path, "not a database");
    ASSERT_TRUE(PlayerPrefs::Open(path));

    for (size_t s = 0; s < earlier.size(); ++s) EXPECT_EQ(ReadBytes(earlier[s]), "earlier copy " + std::to_string(s));
    // The earlier names lack this extra number, so a match can only come from Open having found
    // its first choice taken.
    const std::regex suffixed(R"(prefs\.db\.corrupt-\d{8}-\d{6}-\d+)");
    int copies = 0;
    for (const auto& name : Names())
        if (std::regex_match(name, suffixed)) copies += ReadBytes(PathIn(name)) == "not a database";
    EXPECT_EQ(copies, 1);
}

TEST_F(PrefsTest, UnwritablePlaceFallsBackToMemory) {
    // A file where the folder should be: nothing can be created there, even as root.
    const std::string blocker = PathIn("blocker");
    WriteBytes(blocker, "keep me");
    const std::string path = blocker + "/prefs.db";

    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains(path)) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_EQ(PlayerPrefs::Path(), "");
    // With no store open, the first use would log a warning. Silence from here on shows that the
    // failed Open already put the in-memory store in place.
    log.Clear();
    PlayerPrefs::SetInt("score", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 4);
    EXPECT_TRUE(log.lines().empty()) << "the fallback store is already open";
    EXPECT_EQ(ReadBytes(blocker), "keep me");
}

TEST_F(PrefsTest, LockedStoreIsNotMistakenForADamagedOne) {
    const std::string path = PathIn("prefs.db");
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("progress", 7);
    PlayerPrefs::Close();

    // Another process holding the file exclusively, as a second copy of the game could.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read; the locking mode shuts
    // them out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);

    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_TRUE(log.Contains(path));
    EXPECT_FALSE(log.Contains("corrupt"));
    // COMMIT keeps the file lock in exclusive locking mode. Closing the connection is what
    // releases it for the Open below.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 7);
    for (const auto& name : Names()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

}  // namespace
}  // namespace engine
