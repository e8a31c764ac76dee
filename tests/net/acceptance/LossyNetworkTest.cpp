// The networked battle between two processes when the network is bad or hostile. The client reaches the
// host through LossyRelay (loss, delay and reordering each way, seeded) or the host is pestered by a peer
// of this test's own.
//   A whole battle at a fifth of the packets lost each way, 100 ± 30 ms, the two peers at different frame
//   rates: the session holds, and both end with the same result, battle time (within 1 s), kills and
//   castle strengths.
//   A peer that connects and never says hello, then one that reconnects again and again sending rubbish
//   for 20 s: the real client still joins and finishes its battle, and the host's log stays small.
//   A client that replaces one who left: it shows the castles as the host has them.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "LossyRelay.h"
#include "Peer.h"
#include "engine/net/Transport.h"
#include "tests/engine/net/FreePort.h"

namespace kestrune_test {
namespace {

// "12.3s" as seconds.
double Seconds(const nlohmann::json& text) { return text.is_string() ? std::stod(text.get<std::string>()) : -1.0; }

// The most one frame of the battle takes off the castles: every unit of both armies hitting a piece
// (at most a dozen on the field in these scripts, 10 to 30 each per second) for 1/60 s, with room.
constexpr double kOneFrameOfDamage = 12.0;

void ExpectTheSameEnd(const nlohmann::json& h, const nlohmann::json& c) {
    const std::vector<std::string> titles{h.at("result"), c.at("result")};
    EXPECT_TRUE(titles == (std::vector<std::string>{"VICTORY", "DEFEAT"}) ||
                titles == (std::vector<std::string>{"DEFEAT", "VICTORY"}))
        << h.dump() << c.dump();
    EXPECT_NEAR(Seconds(h.at("duration")), Seconds(c.at("duration")), 1.0);
    EXPECT_EQ(h.at("killedEnemies"), c.at("killedAllies"));
    EXPECT_EQ(h.at("killedAllies"), c.at("killedEnemies"));
    EXPECT_NEAR(h.at("player1Strength").get<double>(), c.at("player1Strength").get<double>(), kOneFrameOfDamage);
    EXPECT_NEAR(h.at("player2Strength").get<double>(), c.at("player2Strength").get<double>(), kOneFrameOfDamage);
}

TEST(LossyNetworkTest, AWholeBattleAtAFifthLostEachWayEndsTheSameOnBothPeers) {
    const std::uint16_t port = FreeUdpPort();
    Peer host("lossy-host", {"--host", std::to_string(port), "--seed", "11", "--seconds", "150", "--input",
                             (kScripts / "host_battle.jsonl").string()});
    ASSERT_TRUE(host.WaitFor("net: hosting on port " + std::to_string(port), 20)) << host.Log();
    RelaySettings bad;
    bad.loss = 0.2;
    bad.delayMs = 100;
    bad.jitterMs = 30;
    bad.seed = 20;
    bad.maxSeconds = 170;
    LossyRelay relay(port, bad);
    ASSERT_NE(relay.port(), 0);
    // The client also runs at another frame rate (40 a second against the host's 60).
    Peer client("lossy-client", {"--join", Join(relay.port()), "--seed", "12", "--seconds", "150", "--dt", "0.025",
                                 "--input", (kScripts / "client_battle.jsonl").string()});
    ASSERT_TRUE(client.WaitFor("this peer is Player 2 (blue)", 30)) << client.Log();
    ASSERT_TRUE(host.WaitFor("GameManagerMultiplayer: VICTORY", 130) ||
                host.WaitFor("GameManagerMultiplayer: DEFEAT", 1))
        << host.Log();
    ASSERT_TRUE(client.WaitFor("GameManagerMultiplayer: VICTORY", 20) ||
                client.WaitFor("GameManagerMultiplayer: DEFEAT", 1))
        << client.Log();
    // The host stops hosting after the result has faded in; the client learns of it (or of the lost
    // connection, when even the goodbye is lost) and keeps the host's last state.
    EXPECT_TRUE(client.WaitFor("net: The connection to", 20)) << client.Log();
    EXPECT_EQ(host.Stop(), 0);
    EXPECT_EQ(client.Stop(), 0);
    EXPECT_EQ(host.Log().find("left: the connection was lost"), std::string::npos) << host.Log();

    const nlohmann::json h = host.Report().at("net"), c = client.Report().at("net");
    ExpectTheSameEnd(h, c);
    EXPECT_EQ(h.at("server").at("messagesDropped"), 0);
    EXPECT_EQ(c.at("client").at("messagesDropped"), 0);
    EXPECT_EQ(host.Report().at("errors"), 0) << host.Log();
    EXPECT_EQ(client.Report().at("errors"), 0) << client.Log();
    const RelayStats s = relay.stats();
    EXPECT_GT(s.toHostDropped, 0u);
    EXPECT_GT(s.toClientDropped, 0u);
    std::printf(
        "relay: to host %llu packets %llu bytes (%llu dropped), to client %llu packets %llu bytes (%llu dropped)\n",
        static_cast<unsigned long long>(s.toHostPackets), static_cast<unsigned long long>(s.toHostBytes),
        static_cast<unsigned long long>(s.toHostDropped), static_cast<unsigned long long>(s.toClientPackets),
        static_cast<unsigned long long>(s.toClientBytes), static_cast<unsigned long long>(s.toClientDropped));
}

// A peer that connects over ENet and, for `seconds`, sends rubbish as soon as it is connected, and
// connects again whenever it is let go. Bounded in time and in connections.
class HostilePeer {
public:
    HostilePeer(std::uint16_t port, double seconds) {
        _thread = std::thread([this, port, seconds] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            const std::vector<std::uint8_t> rubbish = {0x00, 0x00, 0x63, 0x00};
            while (std::chrono::steady_clock::now() < until && connections < 100000) {
                auto t = engine::MakeEnetClientTransport();
                std::string error;
                if (!t->Connect("127.0.0.1", port, error)) return;
                ++connections;
                bool open = true;
                const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
                while (open && std::chrono::steady_clock::now() < until && std::chrono::steady_clock::now() < give_up) {
                    std::vector<engine::TransportEvent> events;
                    t->Poll(events, 2);
                    for (const auto& e : events) {
                        if (e.type == engine::TransportEvent::Type::Connected)
                            for (int i = 0; i < 30; ++i) t->Send(rubbish);
                        if (e.type == engine::TransportEvent::Type::Disconnected) open = false;
                    }
                    t->Flush();
                }
            }
        });
    }
    ~HostilePeer() { Join(); }
    void Join() {
        if (_thread.joinable()) _thread.join();
    }
    std::atomic<int> connections{0};

private:
    std::thread _thread;
};

TEST(LossyNetworkTest, ASilentPeerAndAReconnectingFloodNeitherKeepOutARealClientNorFloodTheLog) {
    const std::uint16_t port = FreeUdpPort();
    Peer host("flooded-host", {"--host", std::to_string(port), "--seed", "13", "--seconds", "150", "--input",
                               (kScripts / "host_battle.jsonl").string()});
    ASSERT_TRUE(host.WaitFor("net: hosting on port " + std::to_string(port), 20)) << host.Log();
    // Connects and never says hello.
    auto silent = engine::MakeEnetClientTransport();
    std::string error;
    ASSERT_TRUE(silent->Connect("127.0.0.1", port, error)) << error;
    for (int i = 0; i < 200 && host.Log().find("net: connection 1 (127.0.0.1:") == std::string::npos; ++i) {
        std::vector<engine::TransportEvent> events;
        silent->Poll(events, 50);
    }
    ASSERT_NE(host.Log().find("net: connection 1 (127.0.0.1:"), std::string::npos) << host.Log();
    HostilePeer hostile(port, 20.0);
    Peer client("flooded-client", {"--join", Join(port), "--seed", "14", "--seconds", "150", "--input",
                                   (kScripts / "client_battle.jsonl").string()});
    ASSERT_TRUE(client.WaitFor("this peer is Player 2 (blue)", 30)) << client.Log();
    // The silent one is let go, with one line, while it still keeps its ENet link up.
    for (int i = 0; i < 200 && host.Log().find("said no hello") == std::string::npos; ++i) {
        std::vector<engine::TransportEvent> events;
        silent->Poll(events, 50);
    }
    EXPECT_NE(host.Log().find("net: connection 1 (127.0.0.1:"), std::string::npos);
    EXPECT_NE(host.Log().find("said no hello within 5 s; disconnected"), std::string::npos) << host.Log();
    hostile.Join();
    EXPECT_GT(hostile.connections.load(), 20);
    ASSERT_TRUE(host.WaitFor("GameManagerMultiplayer: VICTORY", 130) ||
                host.WaitFor("GameManagerMultiplayer: DEFEAT", 1))
        << host.Log().substr(0, 20000);
    ASSERT_TRUE(client.WaitFor("GameManagerMultiplayer: VICTORY", 20) ||
                client.WaitFor("GameManagerMultiplayer: DEFEAT", 1));
    EXPECT_EQ(host.Stop(), 0);
    EXPECT_EQ(client.Stop(), 0);
    const auto logBytes = std::filesystem::file_size(host.log);
    std::printf("host log: %llu bytes after %d hostile connections\n", static_cast<unsigned long long>(logBytes),
                hostile.connections.load());
    EXPECT_LT(logBytes, 200u * 1024u);
    ExpectTheSameEnd(host.Report().at("net"), client.Report().at("net"));
}

TEST(LossyNetworkTest, AClientThatReplacesOneWhoLeftShowsTheHostsCastles) {
    const std::uint16_t port = FreeUdpPort();
    Peer host("replaced-host", {"--host", std::to_string(port), "--seed", "15", "--seconds", "120"});
    ASSERT_TRUE(host.WaitFor("net: hosting on port", 20)) << host.Log();
    {
        Peer first("left-client", {"--join", Join(port), "--seed", "16", "--seconds", "120", "--input",
                                   (kScripts / "client_siege.jsonl").string()});
        ASSERT_TRUE(first.WaitFor("this peer is Player 2 (blue)", 20)) << first.Log();
        // Long enough for its knights to reach the host's castle and wear it down.
        std::this_thread::sleep_for(std::chrono::seconds(30));
        EXPECT_EQ(first.Stop(), 0);
    }
    ASSERT_TRUE(host.WaitFor(") left: the other side left", 20)) << host.Log();
    Peer second("replacing-client", {"--join", Join(port), "--seed", "17", "--seconds", "120"});
    ASSERT_TRUE(second.WaitFor("this peer is Player 2 (blue)", 20)) << second.Log();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // The host stops first: its report has the strengths of its last frame, and it sends the castles'
    // last state to the client before it goes.
    EXPECT_EQ(host.Stop(), 0);
    EXPECT_TRUE(second.WaitFor("the host stopped", 20)) << second.Log();
    EXPECT_EQ(second.Stop(), 0);
    const nlohmann::json h = host.Report().at("net"), c = second.Report().at("net");
    // Player 1's castle was hit before the replacement came; the replacement's castle is whole.
    ASSERT_LT(h.at("player1Strength").get<double>(), 2900.0 - 100.0) << h.dump();
    EXPECT_NEAR(h.at("player1Strength").get<double>(), c.at("player1Strength").get<double>(), kOneFrameOfDamage);
    EXPECT_NEAR(h.at("player2Strength").get<double>(), c.at("player2Strength").get<double>(), kOneFrameOfDamage);
    EXPECT_EQ(host.Report().at("errors"), 0) << host.Log();
    EXPECT_EQ(second.Report().at("errors"), 0) << second.Log();
}

}  // namespace
}  // namespace kestrune_test
