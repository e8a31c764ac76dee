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

#include "Peer.h"
#include "tests/engine/net/FreePort.h"

namespace kestrune_test {
namespace {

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
    // At least one of the client's two knights falls; on a loaded machine the other may slip past the
    // host's army and still be striking the host's castle when the client's castle falls.
    EXPECT_GE(h.at("player1kills").get<int>(), 1);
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
