// Kills at random moments of the settings reset and of a won battle: a child process plays both in a
// loop on a store file and reports each one that has returned; the test kills it with SIGKILL and checks
// the file before the next child goes on from it.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "FlowFixture.h"
#include "engine/render/QualitySettings.h"
#include "meta/settings/Settings.h"

namespace kestrune::testing {
namespace {

using engine::PlayerPrefs;
using engine::QualitySettings;

constexpr int kKills = 200;

struct Report {
    enum Kind : int { Reset, Won } kind;
    int value;  // the reset's round, or the level saved by the win
};

void Send(int fd, Report r) {
    if (write(fd, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(3);
}

// A whole report, or nothing at end of file.
bool Receive(int fd, Report& r) {
    std::size_t got = 0;
    while (got < sizeof r) {
        const ssize_t n = read(fd, reinterpret_cast<char*>(&r) + got, sizeof r - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

class KillLoop : public FlowTest {
protected:
    // One settings reset whose engine values are the round, so the keys of one reset can be told apart.
    static void ResetSettings(int round) {
        engine::World::Get().Reset();
        QualitySettings::antiAliasing = QualitySettings::vSyncCount = QualitySettings::masterTextureLimit = round;
        GameObject* root = GameObject::Create("Settings");
        root->SetActive(false);
        root->AddComponent<Settings>()->forceSettingsReset = true;
        root->SetActive(true);  // set-up runs the reset
    }

    // A level-flow battle whose enemy list is empty at the first check: won, and the level saved.
    void WinBattle() {
        engine::World::Get().Reset();
        GameController* c = Controller(GameModel::GetLevel());
        AddPlayers(0, 1);
        c->OnBattlePlay();
        Run(1.05f);
    }

    [[noreturn]] void PlayUntilKilled(const std::string& path, int fd) {
        if (!PlayerPrefs::Open(path)) _exit(2);
        for (int round = PlayerPrefs::GetInt("AntiAliasing", 0) + 1;; ++round) {
            ResetSettings(round);
            Send(fd, {Report::Reset, round});
            const int level = GameModel::GetLevel();
            WinBattle();
            if (GameModel::GetLevel() != level + 1) _exit(4);
            Send(fd, {Report::Won, level + 1});
        }
    }
};

TEST_F(KillLoop, EveryStoreOpensWithAllOfAResetOrNoneAndEveryReportedWrite) {
    ResetSettings(1);
    int full = 0;  // how many keys one reset writes with these engine values
    for (const std::string& key : Settings::Keys()) full += PlayerPrefs::HasKey(key);
    ASSERT_GE(full, 12);
    engine::PlayerPrefs::Close();

    char folder[] = "/tmp/kestrune-kill-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/prefs.db";
    std::mt19937 random(2024);
    int lastRound = 0, lastLevel = 1;
    for (int k = 0; k < kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayUntilKilled(path, fds[1]);
        }
        close(fds[1]);
        // Some kills come at once, the others after a few completed writes, all at a random instant.
        const int waitFor = static_cast<int>(random() % 4);
        Report r{};
        for (int i = 0; i < waitFor && Receive(fds[0], r); ++i)
            (r.kind == Report::Reset ? lastRound : lastLevel) = r.value;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
        while (Receive(fds[0], r)) (r.kind == Report::Reset ? lastRound : lastLevel) = r.value;
        close(fds[0]);

        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(path)) << ::testing::PrintToString(log.lines());
        ASSERT_FALSE(log.Contains("not a usable store")) << ::testing::PrintToString(log.lines());
        int present = 0;
        for (const std::string& key : Settings::Keys()) present += PlayerPrefs::HasKey(key);
        ASSERT_TRUE(present == 0 || present == full) << present << " of " << full << " settings keys";
        const int round = PlayerPrefs::GetInt("AntiAliasing", 0);
        ASSERT_GE(round, lastRound) << "a reset that had returned is lost";
        if (present) {
            ASSERT_EQ(PlayerPrefs::GetInt("Vsync", -1), round) << "keys of two resets mixed";
            ASSERT_EQ(PlayerPrefs::GetInt("textureQuality", -1), round) << "keys of two resets mixed";
        }
        ASSERT_GE(GameModel::GetLevel(), lastLevel) << "a saved level is lost";
        PlayerPrefs::Close();
    }
    // The kills must have fallen among both kinds of write, not only before the first.
    EXPECT_GT(lastRound, 20);
    EXPECT_GT(lastLevel, 20);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kestrune::testing
