// The real transport on the loopback interface: a server and a remote client in this process, over UDP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "FreePort.h"
#include "NetTestSupport.h"

namespace kestrune_test {
namespace {

class EnetTest : public NetTest {};

TEST_F(EnetTest, AClientJoinsOverUdpAndSeesTheServersObjects) {
    const std::uint16_t port = FreeUdpPort();
    ASSERT_TRUE(NetworkServer::Listen(port, 1));
    // The unit exists with its value before any client does, so the copy has to receive both
    // position and value on joining.
    GameObject* unit = SpawnUnit(-1, {1, 2, 3});
    ProbeOf(unit)->SetValue(11);
    ASSERT_TRUE(NetworkClient::Connect("127.0.0.1", port));
    // Both ends advance only through Frame(), while UDP delivery takes real time, so the wait is
    // bounded by the wall clock and not by a number of frames.
    const auto start = std::chrono::steady_clock::now();
    while (!CopyOf(unit) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) Frame();
    ASSERT_TRUE(CopyOf(unit));
    EXPECT_EQ(ProbeOf(CopyOf(unit))->value, 11);
    EXPECT_EQ(CopyOf(unit)->transform()->position(), Vector3(1, 2, 3));

    ProbeOf(unit)->CallRpcSay("over the wire");
    for (int i = 0; i < 60 && ProbeOf(CopyOf(unit))->heard.empty(); ++i) Frame();
    EXPECT_EQ(ProbeOf(CopyOf(unit))->heard, std::vector<std::string>{"over the wire"});
    EXPECT_GT(NetworkServer::transportStats().bytesSent, 0u);
    EXPECT_GT(NetworkClient::transportStats().bytesReceived, 0u);

    // The client leaves; the server sees it go and its player object with it.
    GameObject* player = nullptr;
    // The remote client is the only connection, so the loop leaves its player object, or null if
    // there is no connection, which the ASSERT below catches.
    for (const NetworkConnectionInfo& c : NetworkServer::connections()) player = c.playerObject;
    // The Ref turns false once the object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> serverPlayer = player;
    ASSERT_TRUE(serverPlayer);
    NetworkClient::Disconnect();
    for (int i = 0; i < 120 && serverPlayer; ++i) Frame();
    EXPECT_FALSE(serverPlayer);
    EXPECT_TRUE(NetworkServer::connections().empty());
}

TEST_F(EnetTest, HostingOnAPortInUseFailsWithAReason) {
    const std::uint16_t port = FreeUdpPort();
    // Listening once and shutting down shows that the port can be hosted and is released again, so
    // the later failure can only come from the socket bound below.
    ASSERT_TRUE(NetworkServer::Listen(port, 1));
    NetworkServer::Shutdown();
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    LogCapture log;
    // This has to run while s still holds the port.
    EXPECT_FALSE(NetworkServer::Listen(port, 1));
    close(s);
    EXPECT_FALSE(NetworkServer::active());
    EXPECT_NE(NetworkServer::lastError().find("Cannot host on port " + std::to_string(port)), std::string::npos);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(EnetTest, JoiningAHostThatDoesNotAnswerEndsWithAReason) {
    const std::uint16_t port = FreeUdpPort();
    // Connect only starts the attempt and succeeds even though nobody listens; the failure shows
    // later, when the client stops being active and lastError() holds the reason.
    ASSERT_TRUE(NetworkClient::Connect("127.0.0.1", port));
    const auto start = std::chrono::steady_clock::now();
    while (NetworkClient::active() && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) Frame();
    EXPECT_FALSE(NetworkClient::active());
    EXPECT_EQ(NetworkClient::lastError(), "Could not connect to 127.0.0.1:" + std::to_string(port));
}

}  // namespace
}  // namespace kestrune_test
