/*
 * Kills a process while it is writing preferences and checks that the values it had reported are
 * in the store afterwards. The child sends an index through a pipe after the writes for it have
 * returned; the parent counts 200 of these, sends SIGKILL and opens the same file itself.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "engine/core/Debug.h"
#include "tests/engine/prefs/PrefsTest.h"

namespace engine {
namespace {

constexpr int kReported = 200;

std::string Key(int i) { return fmt::format("k{}", i); }

// The child writes k0, k1, ... and reports each index once SetInt has returned; it never returns into
// the test framework.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
    if (!PlayerPrefs::Open(path)) _exit(2);
    for (int i = 0; i < 1000000; ++i) {
        // The value differs from index to index and is never -1, the default used when reading
        // back, so a missing key cannot pass.
        PlayerPrefs::SetInt(Key(i), i * 7 + 1);
        PlayerPrefs::SetInt("last", i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
}

TEST_F(PrefsTest, KilledWriterLosesNothingItReported) {
    const std::string path = PathIn("prefs.db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, fds[1]);
    }
    // While the parent held this end open, read would block for ever if the child died early,
    // instead of returning 0.
    close(fds[1]);

    int last = -1;
    int reported = 0;
    while (reported < kReported) {
        int index = 0;
        const ssize_t n = read(fds[0], &index, sizeof index);
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof index)) break;
        EXPECT_EQ(index, last + 1);
        last = index;
        ++reported;
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(fds[0]);
    ASSERT_EQ(reported, kReported) << "the writer stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(log.Contains("corrupt")) << log.lines().front();
    for (const auto& name : Names()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    for (int i = 0; i <= last; ++i) ASSERT_EQ(PlayerPrefs::GetInt(Key(i), -1), i * 7 + 1) << Key(i);
    // The child may have written further keys between the last report read and the kill, so a
    // larger value is fine.
    EXPECT_GE(PlayerPrefs::GetInt("last", -1), last);
}

}  // namespace
}  // namespace engine
