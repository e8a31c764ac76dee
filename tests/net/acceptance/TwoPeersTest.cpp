// The networked battle between two processes on the loopback interface: a host and a client started
// headless from the command line, each playing a scripted input file of tests/net/scripts/.
//   A whole battle: both deploy, the client drops its bomb, the units fight and a castle falls; both
//   reports show the same kills and battle time, one "VICTORY" and one "DEFEAT".
//   A client killed mid-battle: the host pauses and keeps running, and a new client can join it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/net/FreePort.h"

namespace kestrune_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kScripts = fs::path(KESTRUNE_TEST_DIR) / ".." / "scripts";

// One kestrune process with its log.
class Peer {
public:
    Peer(const std::string& name, std::vector<std::string> args)
        : log(Scratch() / (name + ".log")), report(Scratch() / (name + ".json")) {
        args.insert(args.begin(),
                    {"--headless", "--scene", "Multiplayer", "--prefs-memory", "--report", report.string()});
        fs::remove(report);
        pid = fork();
        if (pid == 0) {
            FILE* out = std::fopen(log.c_str(), "w");
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
            setenv("ALSOFT_DRIVERS", "null", 1);
            std::vector<char*> argv{const_cast<char*>(KESTRUNE_BINARY)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(KESTRUNE_BINARY, argv.data());
            _exit(127);
        }
    }
    ~Peer() {
        if (pid > 0 && running()) kill(pid, SIGKILL);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }

    bool running() {
        if (exited) return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return !exited;
    }
    std::string Log() const {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits until the log has `text` (false when the time is up or the process is gone).
    bool WaitFor(const std::string& text, double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            if (Log().find(text) != std::string::npos) return true;
            if (!running()) return Log().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Asks it to stop (it writes its report) and waits for the exit code.
    int Stop(double seconds = 20) {
        if (running()) kill(pid, SIGTERM);
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (running() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return running() ? -1 : exitCode;
    }
    void Kill() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        exited = true;
    }
    nlohmann::json Report() const {
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    static fs::path Scratch() {
        static const fs::path dir = [] {
            fs::path d = fs::temp_directory_path() / ("kestrune-net-" + std::to_string(getpid()));
            fs::create_directories(d);
            return d;
        }();
        return dir;
    }

    fs::path log, report;
    pid_t pid = -1;
    bool exited = false;
    int exitCode = -1;
};

std::string Join(std::uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

TEST(TwoPeersTest, AWholeBattleEndsTheSameOnBothPeers) {
    const std::uint16_t port = FreeUdpPort();
    Peer host("host", {"--host", std::to_string(port), "--seed", "1", "--seconds", "150", "--input",
                       (kScripts / "host_battle.jsonl").string()});
    ASSERT_TRUE(host.WaitFor("net: hosting on port " + std::to_string(port), 20)) << host.Log();
    Peer client("client", {"--join", Join(port), "--seed", "2", "--seconds", "150", "--input",
                           (kScripts / "client_battle.jsonl").string()});
    ASSERT_TRUE(host.WaitFor("plays as 'GameManagerMultiplayer' at (45, 0, 0)", 20)) << host.Log();
    ASSERT_TRUE(client.WaitFor("this peer is Player 2 (blue)", 20)) << client.Log();
    // Both deploy on their own half; the client's bomb reaches the host.
    EXPECT_TRUE(host.WaitFor("CmdSpawnUnit from connection 1: troop 0 at (12.0, 3.0)", 30)) << host.Log();
    EXPECT_TRUE(host.WaitFor("Bomb at (-17.0, -0.0)", 40)) << host.Log();
    // The battle ends on both peers.
    ASSERT_TRUE(host.WaitFor("GameManagerMultiplayer: VICTORY", 120) ||
                host.WaitFor("GameManagerMultiplayer: DEFEAT", 1))
        << host.Log();
    ASSERT_TRUE(client.WaitFor("GameManagerMultiplayer: VICTORY", 20) ||
                client.WaitFor("GameManagerMultiplayer: DEFEAT", 1))
        << client.Log();
    EXPECT_EQ(host.Stop(), 0);
    EXPECT_EQ(client.Stop(), 0);

    const nlohmann::json h = host.Report().at("net"), c = client.Report().at("net");
    EXPECT_EQ(h.at("role"), "host");
    EXPECT_EQ(c.at("role"), "client");
    const std::vector<std::string> titles{h.at("result"), c.at("result")};
    EXPECT_TRUE(titles == (std::vector<std::string>{"VICTORY", "DEFEAT"}) ||
                titles == (std::vector<std::string>{"DEFEAT", "VICTORY"}))
        << h.dump() << c.dump();
    // The same battle time and kills, each from its own side (the host's Player 2 kills are the client's
    // enemies lost).
    EXPECT_EQ(h.at("duration"), c.at("duration"));
    EXPECT_EQ(h.at("killedEnemies"), c.at("killedAllies"));
    EXPECT_EQ(h.at("killedAllies"), c.at("killedEnemies"));
    EXPECT_EQ(h.at("killedEnemies"), std::to_string(h.at("player1kills").get<int>()));
    EXPECT_GE(h.at("player1kills").get<int>(), 2);  // the client's two knights
    EXPECT_GE(h.at("player2kills").get<int>(), 1);  // the bomb's
    EXPECT_EQ(h.at("server").at("messagesDropped"), 0);
    EXPECT_EQ(c.at("client").at("messagesDropped"), 0);
    EXPECT_EQ(host.Report().at("errors"), 0) << host.Log();
    EXPECT_EQ(client.Report().at("errors"), 0) << client.Log();
}

TEST(TwoPeersTest, AHostWhoseClientIsKilledPausesKeepsRunningAndTakesANewOne) {
    const std::uint16_t port = FreeUdpPort();
    Peer host("host-waits", {"--host", std::to_string(port), "--seed", "3", "--seconds", "120", "--input",
                             (kScripts / "host_battle.jsonl").string()});
    ASSERT_TRUE(host.WaitFor("net: hosting on port", 20)) << host.Log();
    {
        Peer first("killed-client", {"--join", Join(port), "--seed", "4", "--seconds", "120", "--input",
                                     (kScripts / "client_battle.jsonl").string()});
        ASSERT_TRUE(host.WaitFor("CmdSpawnUnit from connection 1: troop 0 at (12.0, 3.0)", 30)) << host.Log();
        first.Kill();  // mid-battle, with no goodbye
    }
    ASSERT_TRUE(host.WaitFor("net: connection 1 (127.0.0.1:", 1));
    ASSERT_TRUE(host.WaitFor(") left: the connection was lost", 20)) << host.Log();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    ASSERT_TRUE(host.running()) << host.Log();

    Peer second("second-client", {"--join", Join(port), "--seed", "5", "--seconds", "120"});
    ASSERT_TRUE(host.WaitFor("net: connection 2 (127.0.0.1:", 20)) << host.Log();
    ASSERT_TRUE(second.WaitFor("this peer is Player 2 (blue)", 20)) << second.Log();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(host.Stop(), 0);
    EXPECT_EQ(second.Stop(), 0);
    const nlohmann::json h = host.Report().at("net");
    EXPECT_EQ(h.at("players"), 2) << h.dump();
    EXPECT_EQ(h.at("timeScale"), 1.0) << h.dump();          // the battle went on with the new player
    EXPECT_EQ(h.at("units").at("player2"), 0) << h.dump();  // the killed client's units went with it
    EXPECT_EQ(host.Report().at("errors"), 0) << host.Log();
}

}  // namespace
}  // namespace kestrune_test
