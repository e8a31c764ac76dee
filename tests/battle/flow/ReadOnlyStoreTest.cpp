// A store the player cannot write is still their progress: the game plays its level and leaves it as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

#ifdef KESTRUNE_BINARY
namespace kestrune::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kCannotDropOverride = 101;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game with its output in `log`, as a user whose file modes hold: root writes any file, so it
// gives up the capability that lets it (from the bounding set, so the game starts without it).
int RunWithoutWriteOverride(std::vector<std::string> args, const fs::path& log) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(100);
        dup2(fd, 1);
        dup2(fd, 2);
        if (geteuid() == 0 && prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0) _exit(kCannotDropOverride);
        args.insert(args.begin(), KESTRUNE_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(KESTRUNE_BINARY, argv.data());
        _exit(102);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ReadOnlyStore, ItsLevelIsPlayedAndTheFileIsLeftAsItIs) {
    char folder[] = "/tmp/kestrune-readonly-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const fs::path dir = folder;
    const fs::path store = dir / "prefs.db";
    ASSERT_TRUE(engine::PlayerPrefs::Open(store.string()));
    engine::PlayerPrefs::SetInt("LEVEL", 7);
    engine::PlayerPrefs::SetInt("PLAYER_COLOR_SET", 1);
    engine::PlayerPrefs::Close();
    ASSERT_EQ(chmod(store.c_str(), 0444), 0);
    const std::string before = ReadText(store);

    const fs::path report = dir / "report.json";
    const fs::path log = dir / "run.log";
    const int code = RunWithoutWriteOverride({"--headless", "--scene", "Game", "--frames", "30", "--seed", "3",
                                              "--prefs", store.string(), "--report", report.string()},
                                             log);
    if (code == kCannotDropOverride) GTEST_SKIP() << "root here cannot give up the file-mode override";
    EXPECT_EQ(code, 0) << ReadText(log);
    const std::string output = ReadText(log);
    EXPECT_NE(output.find("is read-only: its 2 keys are used for this session, but nothing will be saved"),
              std::string::npos)
        << output;
    auto r = nlohmann::json::parse(ReadText(report), nullptr, false);
    ASSERT_TRUE(r.is_object()) << output;
    EXPECT_EQ(r["game"]["level"], 7) << output;
    EXPECT_EQ(ReadText(store), before) << "the read-only store was changed";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestrune::testing
#endif
