// Stores the player's machine makes hard to use: read-only places, a full disk, files that are not
// files, files cut short, leftovers of read-only sessions, several copies of the game starting at once.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

#include "engine/core/Debug.h"
#include "tests/engine/prefs/PrefsTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Serves as both user id and group id when the test starts as root and has to give up its rights.
constexpr uid_t kNobody = 65534;

// Runs SQL through SQLite itself, past PlayerPrefs, to bring a store into a state the test needs.
// The default flags do not create a file, so the store must already exist.
void Raw(const std::string& path, const char* sql, int flags = SQLITE_OPEN_READWRITE) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, flags, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Leaves a closed store with exactly two keys, the number the read-only test expects in the log.
void MakeStore(const std::string& path, int level) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("LEVEL", level);
    PlayerPrefs::SetString("name", "Ari");
    PlayerPrefs::Close();
}

// A tmpfs of `size` mounted on a folder of the test's, unmounted when it goes.
class Tmpfs {
public:
    // A failed mount is not reported as an error. The folder exists either way, and callers ask
    // mounted() to choose another way to set up the fault.
    Tmpfs(const std::string& dir, const char* size) : _dir(dir) {
        fs::create_directories(dir);
        _mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~Tmpfs() {
        // A detached unmount takes the folder out of the tree at once, even if a file in it is
        // still open.
        if (_mounted) umount2(_dir.c_str(), MNT_DETACH);
    }
    bool mounted() const { return _mounted; }
    bool Remount(bool readOnly) {
        // A remount changes the flags of the mount in place, so the store inside keeps its
        // contents.
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", _dir.c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    std::string _dir;
    bool _mounted = false;
};

// Runs `body` in a child process and returns its exit code (-1 when it did not exit).
int InChild(const std::function<int()>& body) {
    // Test failures recorded in the child stay in its own memory, so the body has to report
    // through its return value, which must fit in 0 to 255. The child leaves with _exit so that it
    // does not run the exit handlers inherited from the test program. A failed fork or wait gives
    // -1 as well.
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrefsTest, StoreInAReadOnlyFolderIsPlayed) {
    struct Case {
        const char* name;
        const char* journal;  // how the store was kept: today's journal, or a WAL of an earlier version
    };
    for (const Case& c : {Case{"rollback journal", nullptr}, Case{"left in WAL mode", "PRAGMA journal_mode=WAL"}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = PathIn(std::string("ro-") + (c.journal ? "wal" : "delete"));
        Tmpfs place(dir, "1m");
        // Root writes whatever the modes say, so it needs a read-only mount; anyone else has the modes.
        const bool byModes = !place.mounted() && geteuid() != 0;
        if (!place.mounted() && !byModes) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        const std::string path = dir + "/prefs.db";
        // Without a mount, the folder loses its write permission along with the file, because
        // SQLite creates its journal files next to the store.
        auto setReadOnly = [&](bool readOnly) {
            if (!byModes) return place.Remount(readOnly);
            return chmod(path.c_str(), readOnly ? 0444 : 0644) == 0 && chmod(dir.c_str(), readOnly ? 0555 : 0755) == 0;
        };
        MakeStore(path, 7);
        // SQLite records WAL mode in the database file itself, so the store is still in that mode
        // when it is next opened.
        if (c.journal) Raw(path, c.journal);
        ASSERT_TRUE(setReadOnly(true)) << std::strerror(errno);

        LogCapture log;
        // False here means that changes cannot be saved. The keys have been read all the same, as
        // the next two checks show.
        EXPECT_FALSE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 7);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Ari");
        EXPECT_TRUE(log.Contains("is read-only: its 2 keys are used for this session")) << log.lines().front();
        // The change counts for this session only: 8 is read back now, and 7 is there again when
        // the store is reopened writable.
        PlayerPrefs::SetInt("LEVEL", 8);
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 8);
        PlayerPrefs::Close();
        ASSERT_TRUE(setReadOnly(false));
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 7);
        PlayerPrefs::Close();
    }
}

// Fills the folder's file system until nothing more fits.
void FillUp(const std::string& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Blocks of 512 bytes take up most of the room quickly, and the loop of single bytes after
    // them uses whatever is left that is smaller than a block. The file has to stay in place,
    // since removing it is how the caller frees the disk again.
    const std::string block(512, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}

// What the full-disk run checks, in this process or a child; 0 when all holds, else the failed step.
int PlayFullStore(const std::string& path, const std::function<void()>& fill, const std::function<void()>& free) {
    LogCapture log;
    fill();
    // The result is not looked at, since what matters at this point is that the stored value can
    // still be read.
    PlayerPrefs::Open(path);
    if (PlayerPrefs::GetInt("LEVEL") != 9) return 10;
    // Lines logged while opening are dropped, so the counts below cover only the changes that
    // follow.
    log.Clear();
    PlayerPrefs::SetInt("LEVEL", 10);
    // A value longer than a 4096-byte page cannot fit into space the store already has in a partly
    // used page.
    PlayerPrefs::SetString("name", std::string(20000, 'n'));
    // The deletion has to be held back and saved later just like the values; the caller put "gone"
    // into the store for this. With the two changes above, four are refused, yet the message may
    // appear only once.
    PlayerPrefs::Batch([] {
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::DeleteKey("gone");
    });
    if (log.Count(fmt::format("PlayerPrefs: '{}' cannot be written now; changes are kept for this session and "
                              "saved once it can be written again",
                              path)) != 1)
        return 11;
    if (log.lines().size() > 3) return 12;  // the first refused write, the line above, nothing per change after
    if (PlayerPrefs::GetInt("LEVEL") != 10) return 13;
    free();
    log.Clear();
    // One more change prompts another attempt at writing, which has to save everything held back
    // and not only this key.
    PlayerPrefs::SetInt("b", 2);
    if (!log.Contains("can be written again")) return 14;
    PlayerPrefs::Close();
    // Closing and reopening discards what was in memory, so the comparison below reads what
    // reached the disk.
    if (!PlayerPrefs::Open(path)) return 15;
    const bool caughtUp = PlayerPrefs::GetInt("LEVEL") == 10 && PlayerPrefs::GetInt("a") == 1 &&
                          PlayerPrefs::GetInt("b") == 2 && !PlayerPrefs::HasKey("gone") &&
                          PlayerPrefs::GetString("name").size() == 20000;
    PlayerPrefs::Close();
    return caughtUp ? 0 : 16;
}

TEST_F(PrefsTest, StoreOnAFullDiskIsPlayedAndSavedOnceThereIsRoom) {
    const std::string dir = PathIn("small");
    // Small enough to fill at once, yet with room for the store and the long name after the filler
    // is gone.
    Tmpfs place(dir, "96k");
    const std::string path = dir + "/prefs.db";
    MakeStore(path, 9);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::Close();
    if (place.mounted()) {
        const std::string filler = dir + "/filler";
        EXPECT_EQ(PlayFullStore(
                      path, [&] { FillUp(filler); }, [&] { fs::remove(filler); }),
                  0);
        return;
    }
    // No mount here: a file-size limit refuses every byte a write needs as a full disk would.
    const int code = InChild([&] {
        // Writing beyond the limit raises SIGXFSZ, which ends a process by default. When it is
        // ignored, the write fails with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        // Only the soft limit is lowered. The hard limit stays, because without it the child could
        // not raise the soft one again when it frees the disk. The limit applies to a whole
        // process, which is why this runs in a child.
        const rlimit full{100, limit.rlim_max};
        return PlayFullStore(
            path, [&] { setrlimit(RLIMIT_FSIZE, &full); }, [&] { setrlimit(RLIMIT_FSIZE, &limit); });
    });
    // A 1 means that the limit could not be read. It cannot be mistaken for a failed step, since
    // those are numbered from 10.
    if (code == 1) GTEST_SKIP() << "neither a tmpfs nor a file-size limit can be set here";
    EXPECT_EQ(code, 0);
}

TEST_F(PrefsTest, StoreMadeWritableAfterAReadOnlySessionTakesWrites) {
    // File modes hold only for a user who is not root: the child runs as nobody in a folder of its own.
    const std::string dir = PathIn("player");
    fs::create_directories(dir);
    const bool root = geteuid() == 0;
    if (root) {
        // The outer folder changes hands too, as the child has to reach its own folder through it.
        ASSERT_EQ(chown(_dir.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
    }
    const std::string path = dir + "/prefs.db";
    const int code = InChild([&] {
        // The group goes first: once the user id is given up, the process no longer has the right
        // to change its group.
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 1;
        if (!PlayerPrefs::Open(path)) return 2;
        PlayerPrefs::SetInt("LEVEL", 4);
        PlayerPrefs::Close();
        // As an earlier version kept it, read in a session that could not write: the reader leaves its
        // -wal and -shm behind, read-only like the file.
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        chmod(path.c_str(), 0444);
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Confirms that the set-up worked before PlayerPrefs is involved: the -shm file must exist
        // and must not be writable. Otherwise the rest would pass without meeting the leftovers it
        // is about.
        if (access((path + "-shm").c_str(), F_OK) != 0 || access((path + "-shm").c_str(), W_OK) == 0) return 3;
        if (PlayerPrefs::Open(path)) return 4;  // read-only now
        if (PlayerPrefs::GetInt("LEVEL") != 4) return 5;
        PlayerPrefs::Close();

        chmod(path.c_str(), 0644);  // the player makes it writable again
        LogCapture log;
        if (!PlayerPrefs::Open(path)) return 6;
        PlayerPrefs::SetInt("LEVEL", 5);
        // Open has succeeded by now, but leftovers that are still read-only could make the write
        // itself fail, and that would show only in the log.
        if (log.Contains("could not")) return 7;
        PlayerPrefs::Close();
        // Reopened so that the 5 has to come from the file and not from memory.
        if (!PlayerPrefs::Open(path) || PlayerPrefs::GetInt("LEVEL") != 5) return 8;
        PlayerPrefs::Close();
        return 0;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(PrefsTest, OnlyARegularFileIsEverOpenedOrMovedAside) {
    struct Case {
        const char* name;
        // Creates the object at the given path. On failure it returns false with errno set, which
        // the loop uses to tell a missing right from a real error.
        std::function<bool(const std::string&)> make;
    };
    const Case cases[] = {
        {"fifo", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }},
        {"character device",
         [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0; }},  // as /dev/zero
        {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }},
        {"socket",
         [](const std::string& p) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             // Binding creates the socket's entry in the folder, and the entry remains after the
             // descriptor is closed.
             const bool made = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             close(fd);
             return made;
         }},
        {"link to a fifo",
         [](const std::string& p) {
             // The type check has to look through the link at its target, while the link itself
             // must stay where it is.
             return mkfifo((p + "-target").c_str(), 0644) == 0 && symlink((p + "-target").c_str(), p.c_str()) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address of the case minus the start of the array is its index. It makes a short,
        // unique file name, which helps because a socket address has little room for a path.
        const std::string path = PathIn(std::string("s-") + std::to_string(&c - cases));
        if (!c.make(path)) {
            // Only root may make device nodes.
            if (errno != EPERM) ADD_FAILURE() << "cannot make it: " << std::strerror(errno);
            continue;
        }
        struct stat before {};
        // Unlike stat, lstat describes a link itself and not its target, so the comparison below
        // covers the link too.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        LogCapture log;
        // The type has to be known before the file is opened in the usual way, since opening a
        // fifo can wait for another process and reading a device like this one never reaches an
        // end.
        EXPECT_FALSE(PlayerPrefs::Open(path));
        EXPECT_TRUE(log.Contains("not a regular file")) << log.lines().front();
        EXPECT_FALSE(log.Contains("corrupt"));
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0) << "moved away";
        // The same inode number shows that the entry was not removed and replaced by a new one
        // with the same name.
        EXPECT_EQ(after.st_ino, before.st_ino);
        PlayerPrefs::SetInt("x", 1);  // the session goes on in memory
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    }
    for (const auto& name : Names()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

TEST_F(PrefsTest, StoreWhoseSizeDisagreesWithItsHeaderIsSetAside) {
    struct Case {
        const char* name;
        // Works on the bytes of a closed store in memory; the loop writes them back before opening
        // it.
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"one byte cut", [](std::string& b) { b.pop_back(); }},
        {"two bytes cut", [](std::string& b) { b.resize(b.size() - 2); }},
        {"a whole page cut", [](std::string& b) { b.resize(b.size() - 4096); }},
        {"a byte added", [](std::string& b) { b.push_back('\0'); }},
        {"only the header left", [](std::string& b) { b.resize(60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is torn down and set up by hand, so that each case starts like a test of its
        // own.
        TearDown();
        SetUp();
        const std::string path = PathIn("prefs.db");
        ASSERT_TRUE(PlayerPrefs::Open(path));
        // 200 values of 60 bytes come to 12000 bytes, so the store covers several pages and still
        // has content after losing one of 4096.
        for (int i = 0; i < 200; ++i) PlayerPrefs::SetString(fmt::format("key{}", i), std::string(60, 'v'));
        PlayerPrefs::SetInt("LEVEL", 9);
        PlayerPrefs::Close();
        std::string bytes = ReadBytes(path);
        const std::string original = bytes;
        c.damage(bytes);
        WriteBytes(path, bytes);

        LogCapture log;
        // Opening succeeds because an empty store takes the place of the damaged one, which is why
        // LEVEL has to be missing.
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL")) << "a damaged store was played";
        int asideLines = 0;
        for (const auto& line : log.lines()) asideLines += line.find("is not a usable store") != std::string::npos;
        EXPECT_EQ(asideLines, 1);
        std::string aside;
        for (const auto& name : Names())
            if (name.find(".corrupt-") != std::string::npos) aside = PathIn(name);
        ASSERT_FALSE(aside.empty());
        // The file set aside must hold the damaged bytes unchanged, so that whatever is left in it
        // could still be recovered.
        EXPECT_EQ(ReadBytes(aside), bytes);
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsTest, CopiesStartingAtOnceOnAFreshStoreAllKeepItOnDisk) {
    constexpr int kProcesses = 6;
    constexpr int kRounds = 8;
    // A race at start-up need not show on the first try, so it is repeated, with a store that does
    // not exist yet in each round.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const std::string path = PathIn(fmt::format("fresh-{}.db", round));
        // Nothing is ever written to this pipe. The children block on reading it, and they are
        // released together when the last write end is closed.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A child that kept its own copy of the write end would never see the end of the
                // pipe and would wait for ever.
                close(gate[1]);
                char c;
                while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
                }
                // The path is compared as well, to make sure that the store in use is the file and
                // not one held in memory.
                const bool onDisk = PlayerPrefs::Open(path) && PlayerPrefs::Path() == path;
                PlayerPrefs::SetInt(fmt::format("p{}", i), i);
                PlayerPrefs::Close();
                _exit(onDisk ? 0 : 1);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(gate[1]);  // all start now
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy ran on a store in memory";
        }
        ASSERT_TRUE(PlayerPrefs::Open(path));
        // Each process wrote a key of its own. A missing one would mean that a copy had replaced
        // the store, or lost its write, while another was starting.
        for (int i = 0; i < kProcesses; ++i) EXPECT_EQ(PlayerPrefs::GetInt(fmt::format("p{}", i), -1), i);
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace engine
