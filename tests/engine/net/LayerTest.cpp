// The layer end to end inside one process: a host (server + its own client) and a remote client over a
// MemoryHub, or a test that plays one side itself to send what a real peer never would.
#include "NetTestSupport.h"

namespace kestrune_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// There are two ways to be a client here. JoinRemote runs the real NetworkClient, so its copies
// can be inspected; JoinAsTest opens a bare connection for which the test writes the bytes itself
// and reads what the server sends.
class LayerTest : public NetTest {
protected:
    // A remote client of the hub, connected and ready (with its player object).
    void JoinRemote() {
        ASSERT_TRUE(NetworkClient::Connect(hub->MakeClient(), "memory", 7777));
        Frame(3);
        ASSERT_TRUE(NetworkClient::isConnected());
        // The hub reports its newest connection, so this must be read before anything else
        // connects.
        remote = hub->lastConnection();
    }
    // A connection the test plays itself, after its hello (the server has made its player object).
    int JoinAsTest() {
        // The id is returned even if the server turns the connection away; tests of refusals then
        // ask the hub whether it is still open.
        const int c = hub->ConnectPeer();
        hub->SendToServer(c, Hello());
        Frame();
        return c;
    }
    // Looks the player up in the server's connection list and gives null for a connection the
    // server no longer has. Connection 0 is the host's own client.
    static GameObject* PlayerOf(int connection) {
        for (const NetworkConnectionInfo& c : NetworkServer::connections())
            if (c.connectionId == connection) return c.playerObject;
        return nullptr;
    }
    // Builds a command as a client would: call id, object id, then the arguments. With a null args
    // the message is well formed but carries no arguments, which some tests use as the fault.
    static Bytes Command(int callId, std::uint32_t netId, std::function<void(NetworkWriter&)> args) {
        NetworkWriter w;
        w.StartMessage(MsgType::Command);
        w.WritePackedInt32(callId);
        w.WriteNetworkId(netId);
        if (args) args(w);
        w.FinishMessage();
        return w.data();
    }
    // Server-side id of the real client, set by JoinRemote; a second join replaces it.
    int remote = 0;
};

TEST_F(LayerTest, TheHostsOwnPlayerIsItsLocalPlayerBeforeItsFirstFrame) {
    StartHost();
    // The test runs no frame between starting the host and these checks, so the local player has
    // to be set up during the start itself.
    GameObject* hostPlayer = PlayerOf(0);
    ASSERT_TRUE(hostPlayer);
    EXPECT_TRUE(IdOf(hostPlayer)->isLocalPlayer());
    EXPECT_TRUE(ProbeOf(hostPlayer)->startedLocal);
    EXPECT_TRUE(IdOf(hostPlayer)->isServer() && IdOf(hostPlayer)->isClient() && IdOf(hostPlayer)->hasAuthority());
    EXPECT_EQ(IdOf(hostPlayer)->connectionToClient(), 0);
}

TEST_F(LayerTest, EveryPeerKnowsAnObjectByTheSameIdWithItsOwnAuthority) {
    StartServer();
    // This player exists before the real client joins, so its copy must come with the objects sent
    // on joining.
    GameObject* otherPlayer = PlayerOf(JoinAsTest());
    JoinRemote();
    GameObject* clientPlayer = PlayerOf(remote);
    ASSERT_TRUE(clientPlayer && otherPlayer);
    GameObject* otherCopy = CopyOf(otherPlayer);
    GameObject* ownCopy = CopyOf(clientPlayer);
    ASSERT_TRUE(otherCopy && ownCopy);
    EXPECT_EQ(IdOf(ownCopy)->netId(), IdOf(clientPlayer)->netId());
    EXPECT_EQ(ownCopy->transform()->position(), Vector3(10, 0, 0));
    EXPECT_TRUE(IdOf(ownCopy)->isLocalPlayer() && IdOf(ownCopy)->hasAuthority());
    EXPECT_TRUE(ProbeOf(ownCopy)->startedLocal);
    EXPECT_FALSE(IdOf(otherCopy)->isLocalPlayer() || IdOf(otherCopy)->hasAuthority());
    EXPECT_FALSE(ProbeOf(otherCopy)->startedLocal);
    // Server and client share one process, yet the role belongs to the object: the client's copy
    // is not a server object, while the original it mirrors is.
    EXPECT_FALSE(IdOf(ownCopy)->isServer());
    EXPECT_TRUE(IdOf(clientPlayer)->isServer());
    EXPECT_EQ(IdOf(clientPlayer)->connectionToClient(), remote);

    // A unit with authority given to the remote client; another the server keeps.
    GameObject* owned = SpawnUnit(remote, {3, 0, 4});
    GameObject* kept = SpawnUnit(-1, {-3, 0, 4});
    Frame(2);
    ASSERT_TRUE(CopyOf(owned) && CopyOf(kept));
    EXPECT_TRUE(IdOf(CopyOf(owned))->hasAuthority());
    EXPECT_FALSE(IdOf(CopyOf(kept))->hasAuthority());
    EXPECT_EQ(CopyOf(owned)->transform()->position(), Vector3(3, 0, 4));
}

TEST_F(LayerTest, ALateJoinerGetsEveryObjectWithItsStateWhole) {
    StartServer();
    GameObject* unit = SpawnUnit();
    ProbeOf(unit)->SetValue(42);
    Frame(30);  // the update went nowhere: no client yet
    JoinRemote();
    ASSERT_TRUE(CopyOf(unit));
    // The value changed long before the join, so it has to come with the state sent for the
    // spawned object.
    EXPECT_EQ(ProbeOf(CopyOf(unit))->value, 42);
}

TEST_F(LayerTest, DirtyValuesReachTheClientAtTheNextSendAndCleanOnesDoNot) {
    StartServer();
    JoinRemote();
    GameObject* unit = SpawnUnit();
    Frame(2);
    ASSERT_TRUE(CopyOf(unit));
    // The count is taken after the spawn has gone out, so any message during the next 20 idle
    // frames would make it differ.
    const auto sentBefore = NetworkServer::counters().messagesSent;
    Frame(20);
    EXPECT_EQ(NetworkServer::counters().messagesSent, sentBefore);  // nothing changed, nothing sent

    ProbeOf(unit)->SetValue(7);
    // Changing the value sets bit 0 of the mask. It is checked before a frame runs, because
    // sending clears it again, as the last check shows.
    EXPECT_EQ(ProbeOf(unit)->syncVarDirtyBits(), 1u);
    Frame(8);  // more than sendInterval (0.1 s)
    EXPECT_EQ(ProbeOf(CopyOf(unit))->value, 7);
    EXPECT_EQ(ProbeOf(unit)->syncVarDirtyBits(), 0u);
}

TEST_F(LayerTest, DestroyingOnTheServerDestroysTheCopies) {
    StartServer();
    JoinRemote();
    GameObject* unit = SpawnUnit();
    Frame(2);
    Ref<GameObject> copy = CopyOf(unit);
    ASSERT_TRUE(copy);
    // This is the engine's ordinary Destroy, not NetworkServer::Destroy; the copies have to go all
    // the same.
    Destroy(unit);
    Frame(3);
    EXPECT_FALSE(copy);
    EXPECT_EQ(NetworkServer::spawnedObjects().size(), 1u);  // the client's player
}

TEST_F(LayerTest, CommandsRunOnTheServerOnlyFromTheirOwner) {
    StartServer();
    JoinRemote();
    GameObject* owned = SpawnUnit(remote);
    GameObject* kept = SpawnUnit();
    Frame(2);
    // The call is made on the client's copy but takes effect on the server's original, which is
    // why the checks below read the originals.
    ProbeOf(CopyOf(owned))->CallCmdSet(5);
    ProbeOf(CopyOf(PlayerOf(remote)))->CallCmdSet(6);
    {
        LogCapture log;
        ProbeOf(CopyOf(kept))->CallCmdSet(9);
        ProbeOf(CopyOf(kept))->CallCmdSet(9);
        EXPECT_EQ(log.lines().size(), 1u);  // warned once per object and call
        EXPECT_TRUE(log.Contains("command CmdSet of 'Unit' not sent: this client has no authority over it"));
    }
    Frame(2);
    EXPECT_EQ(ProbeOf(owned)->value, 5);
    EXPECT_EQ(ProbeOf(PlayerOf(remote))->value, 6);
    // The client refused both calls before sending, so the server's unit never ran a command.
    EXPECT_EQ(ProbeOf(kept)->commands, 0);
}

// Calls the client call in its Update and records what the host's own copy had heard by then.
class RpcCaller : public Component {
public:
    Ref<Probe> probe;
    // The first Update adds two entries, one before and one after its calls, and each later Update
    // adds one. Index 1 is therefore the state right after sending, and index 2 the start of the
    // next frame.
    std::vector<std::size_t> heardAtUpdate;
    void Update() override {
        heardAtUpdate.push_back(probe->heard.size());
        // True only in the first Update, since that one leaves two entries behind, so the calls
        // are made once.
        if (heardAtUpdate.size() == 1) {
            probe->CallRpcSay("one");
            probe->CallRpcSay("two");
            heardAtUpdate.push_back(probe->heard.size());  // still nothing: the host's client waits
        }
    }
};

TEST_F(LayerTest, AClientCallReachesTheHostAfterTheSendingCodeAndBeforeTheNextFrame) {
    StartHost();
    const int c = JoinAsTest();
    GameObject* unit = SpawnUnit();
    Frame();
    // Empties the queue of the join and spawn traffic, so that the later take holds nothing but
    // the two calls.
    hub->TakeToClient(c);
    auto* caller = GameObject::Create("Caller")->AddComponent<RpcCaller>();
    caller->probe = ProbeOf(unit);
    // Two frames give the two Updates that fill indices 0 to 2.
    Frame(2);
    ASSERT_GE(caller->heardAtUpdate.size(), 3u);
    EXPECT_EQ(caller->heardAtUpdate[1], 0u);
    EXPECT_EQ(caller->heardAtUpdate[2], 2u);  // next frame's Update sees both, in order
    EXPECT_EQ(ProbeOf(unit)->heard, (std::vector<std::string>{"one", "two"}));
    // The remote client got the same two messages, in one packet.
    const auto packets = hub->TakeToClient(c);
    ASSERT_EQ(packets.size(), 1u);
    // Both messages go into one writer, back to back, because the calls of a frame are expected to
    // share a packet. Each is the call id, the object id and the text.
    NetworkWriter expected;
    for (const char* text : {"one", "two"}) {
        expected.StartMessage(MsgType::Rpc);
        expected.WritePackedInt32(Probe::kRpcSay);
        expected.WriteNetworkId(IdOf(unit)->netId());
        expected.WriteString(text);
        expected.FinishMessage();
    }
    EXPECT_EQ(packets[0], expected.data());
}

TEST_F(LayerTest, WhatAClientSendsIsDroppedWithOneLineWhenItCannotBeTrusted) {
    StartHost();
    const int c = JoinAsTest();
    GameObject* own = PlayerOf(c);
    GameObject* other = PlayerOf(0);
    ASSERT_TRUE(own && other);
    const std::uint32_t ownId = IdOf(own)->netId();
    const std::uint32_t otherId = IdOf(other)->netId();
    // The log names a peer by connection id and address, so connection 1 would read "connection 1
    // (memory:1)".
    const std::string conn = "connection " + std::to_string(c) + " (memory:" + std::to_string(c) + ")";

    // A header is the body size and the type, two bytes each with the low byte first. FF 7F is
    // 32767, and the size limit has to be applied before the missing body is noticed.
    Bytes oversized = {0xFF, 0x7F, 0x05, 0x00};
    Bytes valid = Command(Probe::kCmdSet, ownId, [](NetworkWriter& w) { w.WritePackedInt32(1); });
    Bytes trailing = valid;
    trailing.push_back(0x00);
    // The first byte is the low half of the size. Raising it by one covers the extra byte, so the
    // message is whole and the surplus shows only after the arguments are read. The body is far
    // shorter than 255 bytes, so nothing carries into the second byte.
    trailing[0] = static_cast<std::uint8_t>(trailing[0] + 1);
    struct Case {
        const char* what;
        Bytes packet;
        const char* line;
    };
    // Each packet has a single fault, so the expected text shows which check caught it. For
    // example, 12345 is 0x00003039 in the log. All ten go over the same connection, which must
    // still be open afterwards.
    const Case cases[] = {
        {"half a header", {0x01, 0x00, 0x05}, "dropped a packet that ends inside a message header"},
        {"over the size limit", oversized, "dropped a message of 32767 bytes (at most 16384)"},
        {"body cut short",
         {0x09, 0x00, 0x05, 0x00, 0x01},
         "dropped a truncated message (type 5, 9 bytes said, 1 there)"},
        {"type clients never send", {0x00, 0x00, 0x03, 0x00}, "dropped a message of type 3, which clients do not send"},
        {"unknown call id", Command(12345, ownId, nullptr), "call id 0x00003039 for object"},
        {"object that does not exist", Command(Probe::kCmdSet, 999, [](NetworkWriter& w) { w.WritePackedInt32(1); }),
         "CmdSet (0x"},
        {"object of another connection",
         Command(Probe::kCmdSet, otherId, [](NetworkWriter& w) { w.WritePackedInt32(1); }),
         "which this connection has no authority over"},
        {"argument missing", Command(Probe::kCmdSet, ownId, nullptr), "CmdSet for object"},
        {"bytes left over", trailing, "1 bytes too many"},
        {"second hello", Hello(), "dropped a second hello"},
    };
    // Each case in a log interval of its own (the interval's later drops are only counted).
    double now = 1000.0;
    // The lambda reads now by reference, so changing the variable moves the server's time without
    // any waiting.
    NetworkServer::SetClock([&now] { return now; });
    for (const Case& k : cases) {
        now += NetworkServer::kLogIntervalSeconds;
        LogCapture log;
        hub->SendToServer(c, k.packet);
        Frame();
        // An ASSERT, because the checks below read the first line.
        ASSERT_EQ(log.lines().size(), 1u) << k.what;
        EXPECT_NE(log.lines()[0].find(conn), std::string::npos) << k.what << ": " << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(k.line), std::string::npos) << k.what << ": " << log.lines()[0];
    }
    EXPECT_EQ(ProbeOf(own)->commands, 0);
    EXPECT_EQ(ProbeOf(other)->commands, 0);
    EXPECT_TRUE(hub->IsOpen(c));

    // The same bytes served as the base of the faulty message above, so this also shows that the
    // command itself was fine.
    hub->SendToServer(c, valid);  // a good message still works
    Frame();
    EXPECT_EQ(ProbeOf(own)->commands, 1);
}

TEST_F(LayerTest, AConnectionThatKeepsSendingBadMessagesIsDisconnectedAndItsObjectsGo) {
    StartHost();
    const int c = JoinAsTest();
    Ref<GameObject> own = PlayerOf(c);
    GameObject* owned = SpawnUnit(c);
    // The unit belongs to the connection, so it has to go together with the player; the Refs show
    // that both are destroyed.
    Ref<GameObject> ownedRef = owned;
    Frame();
    // Each message has an empty body and type 0x63, which is 99. They queue up before any frame
    // runs, and 25 are enough to get the connection closed.
    for (int i = 0; i < 25 && hub->IsOpen(c); ++i) hub->SendToServer(c, {0x00, 0x00, 0x63, 0x00});
    LogCapture log;
    Frame(2);
    EXPECT_FALSE(hub->IsOpen(c));
    EXPECT_TRUE(log.Contains("keeps sending messages that must be dropped; disconnected"));
    EXPECT_FALSE(own);
    EXPECT_FALSE(ownedRef);
    EXPECT_TRUE(PlayerOf(0));  // the host's own player stays
}

TEST_F(LayerTest, AClientOfAnotherBuildIsLetGo) {
    StartHost();
    const int c = hub->ConnectPeer();
    NetworkWriter w;
    w.StartMessage(MsgType::Hello);
    w.WritePackedUInt32(NetworkServer::kProtocolVersion);
    // Flipping one bit makes the digest differ from the server's own, while the protocol version
    // stays right, so the digest alone causes the refusal.
    w.WritePackedUInt32(NetworkClasses::Digest() ^ 1u);
    w.FinishMessage();
    hub->SendToServer(c, w.data());
    LogCapture log;
    Frame();
    EXPECT_FALSE(hub->IsOpen(c));
    EXPECT_TRUE(log.Contains("runs another version of the game"));
    EXPECT_FALSE(PlayerOf(c));
}

TEST_F(LayerTest, AClientBeyondTheLimitIsTurnedAway) {
    StartHost();  // room for two remote clients
    const int a = JoinAsTest();
    const int b = JoinAsTest();
    LogCapture log;
    // The third hello is the one refused; the two clients already in keep their places.
    const int c = JoinAsTest();
    EXPECT_TRUE(hub->IsOpen(a) && hub->IsOpen(b));
    EXPECT_FALSE(hub->IsOpen(c));
    EXPECT_TRUE(log.Contains("turned away: the host is full"));
}

TEST_F(LayerTest, OnlyAHelloTakesAPlaceAndAConnectionThatSaysNoneIsLetGoWithOneLine) {
    double now = 1000.0;
    // The clock is replaced before the host starts, so the connections below are timed by now.
    NetworkServer::SetClock([&now] { return now; });
    StartHost();  // room for two remote clients
    const int silentA = hub->ConnectPeer();
    const int silentB = hub->ConnectPeer();
    Frame();
    // Four connections are open after this, two of them silent. Both hellos succeed in a host with
    // two places, so a silent connection holds none.
    const int a = JoinAsTest();
    const int b = JoinAsTest();
    EXPECT_TRUE(PlayerOf(a) && PlayerOf(b));
    {
        LogCapture log;
        const int c = JoinAsTest();  // a third hello finds the places taken
        EXPECT_FALSE(hub->IsOpen(c));
        EXPECT_TRUE(log.Contains("turned away: the host is full"));
    }
    // This stops 0.1 s short of the limit, where the silent connections must still be open; the
    // next step of 0.2 s passes it.
    now += NetworkServer::kHelloSeconds - 0.1;
    Frame();
    EXPECT_TRUE(hub->IsOpen(silentA) && hub->IsOpen(silentB));
    // Started after the refusal above, so that only the two timeouts are counted, one line each.
    LogCapture log;
    now += 0.2;
    Frame();
    EXPECT_FALSE(hub->IsOpen(silentA));
    EXPECT_FALSE(hub->IsOpen(silentB));
    // Clients that have said hello are no longer subject to the time limit.
    EXPECT_TRUE(hub->IsOpen(a) && hub->IsOpen(b));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("connection " + std::to_string(silentA) + " (memory:"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("said no hello within 5 s; disconnected"), std::string::npos) << log.lines()[0];
}

TEST_F(LayerTest, AReconnectingFloodIsLoggedAsSummariesAndARealClientStillJoins) {
    double now = 1000.0;
    NetworkServer::SetClock([&now] { return now; });
    StartHost();
    const Bytes bad = {0x00, 0x00, 0x63, 0x00};
    LogCapture log;
    // Ten seconds of a peer that reconnects every 20 ms and sends rubbish until it is let go.
    int cycles = 0;
    // Ten seconds in steps of 0.02 make about 500 connections. Only the fake clock advances, so
    // the test itself is quick.
    for (; now < 1010.0; now += 0.02, ++cycles) {
        const int c = hub->ConnectPeer();
        // Sending stops as soon as the hub reports the connection closed; 30 messages are more
        // than it takes to be let go.
        for (int i = 0; i < 30 && hub->IsOpen(c); ++i) hub->SendToServer(c, bad);
        Frame();
        EXPECT_FALSE(hub->IsOpen(c));
    }
    // The first connection's lines, then one summary per interval.
    EXPECT_LT(log.lines().size(), 12u);
    EXPECT_TRUE(log.Contains("keeps sending messages that must be dropped; disconnected"));
    EXPECT_TRUE(log.Contains("more messages dropped in the last"));
    EXPECT_TRUE(log.Contains("let go for misbehaving in the last 5 s; held for"));
    // A well-behaved client from the same address joins and is heard.
    const int real = JoinAsTest();
    // The server may hold back the misbehaving connections, but a new one that says hello properly
    // must still get its player.
    ASSERT_TRUE(PlayerOf(real));
    const std::uint32_t id = IdOf(PlayerOf(real))->netId();
    hub->SendToServer(real, Command(Probe::kCmdSet, id, [](NetworkWriter& w) { w.WritePackedInt32(1); }));
    Frame();
    EXPECT_EQ(ProbeOf(PlayerOf(real))->commands, 1);
    EXPECT_TRUE(hub->IsOpen(real));
    // Shows that the flood really ran, since a few cycles would meet the line limit trivially.
    EXPECT_GT(cycles, 400);
}

TEST_F(LayerTest, ACommandForAnObjectTheHostHasDestroyedIsIgnoredWithoutAStrike) {
    StartHost();
    const int c = JoinAsTest();
    GameObject* unit = SpawnUnit(c);
    Frame();
    // The id is read while the unit is alive; the pointer is of no use after the destroy.
    const std::uint32_t id = IdOf(unit)->netId();
    NetworkServer::Destroy(unit);
    Frame();
    LogCapture log;
    // A client may send a command before it learns that the object is gone. Forty of these exceed
    // the 25 bad messages that end a connection in the test above, so staying open shows that they
    // do not count against it.
    for (int i = 0; i < 40; ++i)
        hub->SendToServer(c, Command(Probe::kCmdSet, id, [](NetworkWriter& w) { w.WritePackedInt32(1); }));
    Frame();
    EXPECT_TRUE(hub->IsOpen(c));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    // Late commands have a counter of their own and leave the one for dropped messages at zero.
    EXPECT_EQ(NetworkServer::counters().messagesStale, 40u);
    EXPECT_EQ(NetworkServer::counters().messagesDropped, 0u);
    // An id that was never given out is still a fault.
    hub->SendToServer(c, Command(Probe::kCmdSet, id + 100, [](NetworkWriter& w) { w.WritePackedInt32(1); }));
    Frame();
    EXPECT_TRUE(log.Contains("which does not exist"));
}

TEST_F(LayerTest, WhenAClientLeavesItsObjectsGoAndANewOneCanJoin) {
    StartServer();
    JoinRemote();
    // Refs are needed for the two objects that will be destroyed; the kept unit lives on, so a
    // plain pointer does for it.
    Ref<GameObject> clientPlayer = PlayerOf(remote);
    Ref<GameObject> owned = SpawnUnit(remote);
    GameObject* kept = SpawnUnit();
    Frame(2);
    NetworkClient::Disconnect();
    Frame(2);
    EXPECT_FALSE(clientPlayer);
    EXPECT_FALSE(owned);
    EXPECT_TRUE(IdOf(kept)->isServer());
    // This stores the id of the new connection in remote, so the checks below concern the second
    // client.
    JoinRemote();
    EXPECT_TRUE(PlayerOf(remote));
    EXPECT_TRUE(CopyOf(kept));
}

TEST_F(LayerTest, WhenTheServerStopsTheClientKeepsOnlyItsOwnPlayerObject) {
    StartServer();
    GameObject* otherPlayer = PlayerOf(JoinAsTest());
    JoinRemote();
    GameObject* unit = SpawnUnit();
    Frame(2);
    // The copies are looked up while the server still runs, because afterwards its originals are
    // gone and cannot lead to them.
    Ref<GameObject> ownCopy = CopyOf(PlayerOf(remote));
    Ref<GameObject> otherCopy = CopyOf(otherPlayer);
    Ref<GameObject> unitCopy = CopyOf(unit);
    LogCapture log;
    NetworkServer::Shutdown();
    Frame(3);
    EXPECT_FALSE(NetworkClient::active());
    EXPECT_TRUE(log.Contains("net: The connection to memory:7777 ended: the host stopped"));
    EXPECT_FALSE(otherCopy);
    EXPECT_FALSE(unitCopy);
    ASSERT_TRUE(ownCopy);
    EXPECT_TRUE(IdOf(ownCopy)->isLocalPlayer());
    // The surviving object remains the local player but is no longer tied to a client, so game
    // code can go on using it offline.
    EXPECT_FALSE(IdOf(ownCopy)->isClient());
}

TEST_F(LayerTest, AHostThatStopsKeepsItsOwnPlayerObjectOnly) {
    StartHost();
    Ref<GameObject> hostPlayer = PlayerOf(0);
    Ref<GameObject> unit = SpawnUnit();
    // Stopping ends the server and the host's own client together, and the unit goes even though
    // it was never sent to a remote client.
    NetworkServer::Shutdown();
    Frame();
    EXPECT_FALSE(unit);
    ASSERT_TRUE(hostPlayer);
    EXPECT_TRUE(IdOf(hostPlayer)->isLocalPlayer());
    EXPECT_FALSE(IdOf(hostPlayer)->isServer() || NetworkClient::active());
}

// The test plays the server: what a client does with messages a real host would never send.
class ClientSideTest : public NetTest {
protected:
    // The base fixture runs first, since it provides the hub. The real client then connects with
    // no server behind it, and its only packet must be the hello. Taking that packet out leaves
    // the queue empty for the test.
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(NetworkClient::Connect(hub->MakeClient(), "fake", 1));
        Frame();
        connection = hub->lastConnection();
        const auto hello = hub->TakeToServer(connection);
        ASSERT_EQ(hello.size(), 1u);
        EXPECT_EQ(hello[0], Hello());
    }
    // Builds a spawn message: object id, template id, position, rotation, flags, then the state
    // preceded by its length. The parameters let a test spoil one part and keep the rest valid.
    static Bytes Spawn(std::uint32_t netId, std::uint32_t assetId, Vector3 at, std::uint8_t flags, int value) {
        NetworkWriter w;
        w.StartMessage(MsgType::ObjectSpawn);
        w.WriteNetworkId(netId);
        w.WritePackedUInt32(assetId);
        w.WriteVector3(at);
        w.WriteQuaternion(Quaternion::identity);
        w.WriteByte(flags);
        // The state is written on its own first, because its length has to come before its bytes.
        NetworkWriter state;
        state.WritePackedInt32(value);
        w.WritePackedUInt32(static_cast<std::uint32_t>(state.size()));
        w.WriteBytes(state.bytes());
        w.FinishMessage();
        return w.data();
    }
    int connection = 0;
};

TEST_F(ClientSideTest, DropsWhatItCannotTrustWithOneLineAndKeepsGoing) {
    // A good spawn comes first: it shows that the message layout is right, and object 1 is needed
    // by the cases for a taken id and a short update.
    hub->SendToClient(connection, Spawn(1, 1, {1, 0, 0}, 0, 3));
    Frame();
    ASSERT_TRUE(NetworkClient::FindLocalObject(1));
    EXPECT_EQ(ProbeOf(NetworkClient::FindLocalObject(1)->gameObject())->value, 3);

    // Well formed in every part, except that no object has the id 77.
    NetworkWriter rpcUnknown;
    rpcUnknown.StartMessage(MsgType::Rpc);
    rpcUnknown.WritePackedInt32(Probe::kRpcSay);
    rpcUnknown.WriteNetworkId(77);
    rpcUnknown.WriteString("x");
    rpcUnknown.FinishMessage();
    NetworkWriter badUpdate;
    badUpdate.StartMessage(MsgType::UpdateVars);
    badUpdate.WriteNetworkId(1);
    // The state length of 1 is true, so the message itself is whole and the fault appears only
    // when Probe reads its value.
    badUpdate.WritePackedUInt32(1);
    badUpdate.WriteByte(0x01);  // a mask of 1 and no value after it
    badUpdate.FinishMessage();
    struct Case {
        const char* what;
        Bytes packet;
        const char* line;
    };
    const Case cases[] = {
        {"template not registered", Spawn(2, 9, {}, 0, 0), "from template 9, which is not registered here"},
        {"id taken", Spawn(1, 1, {}, 0, 0), "a spawn of object 1, which exists already"},
        {"id 0", Spawn(0, 1, {}, 0, 0), "a spawn of object 0, which no object can be"},
        {"far away", Spawn(3, 1, {1e9f, 0, 0}, 0, 0), "a spawn of object 3 at (1000000000, 0, 0)"},
        {"unknown flags", Spawn(3, 1, {}, 8, 0), "with flags 8"},
        {"client call for no object", rpcUnknown.data(), "RpcSay (0x"},
        {"update cut short", badUpdate.data(), "an update of object 1: the state of Probe: truncated packed integer"},
        {"command to a client", {0x00, 0x00, 0x05, 0x00}, "a message of type 5, which hosts do not send"},
    };
    // Each message is followed by a frame and has its own capture, so the one expected line
    // belongs to that case.
    for (const Case& k : cases) {
        LogCapture log;
        hub->SendToClient(connection, k.packet);
        Frame();
        ASSERT_EQ(log.lines().size(), 1u) << k.what;
        EXPECT_NE(log.lines()[0].find("from the host (fake:1): dropped"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(k.line), std::string::npos) << k.what << ": " << log.lines()[0];
    }
    EXPECT_TRUE(NetworkClient::isConnected());
    // The refused spawns must leave nothing registered. Object 3 was tried twice, and neither
    // attempt may have claimed the id.
    EXPECT_FALSE(NetworkClient::FindLocalObject(2) || NetworkClient::FindLocalObject(3));

    // Destroying what is already gone is not a fault.
    LogCapture quiet;
    NetworkWriter destroy;
    destroy.StartMessage(MsgType::ObjectDestroy);
    // No object 55 was ever spawned here. To the client that looks the same as one already
    // destroyed, so it stays silent.
    destroy.WriteNetworkId(55);
    destroy.FinishMessage();
    hub->SendToClient(connection, destroy.data());
    Frame();
    EXPECT_TRUE(quiet.lines().empty());
}

TEST_F(ClientSideTest, ASpawnWhoseStateDoesNotReadLeavesNoObject) {
    NetworkWriter w;
    w.StartMessage(MsgType::ObjectSpawn);
    w.WriteNetworkId(4);
    w.WritePackedUInt32(1);
    w.WriteVector3({});
    w.WriteQuaternion(Quaternion::identity);
    w.WriteByte(0);
    // The announced length of 2 matches the two bytes that follow, so the message frame is valid
    // and only the value inside is incomplete.
    w.WritePackedUInt32(2);
    w.WriteByte(0x80);  // a packed int cut short inside its own two bytes
    w.WriteByte(0x80);
    w.FinishMessage();
    LogCapture log;
    hub->SendToClient(connection, w.data());
    Frame(2);
    EXPECT_TRUE(log.Contains("a spawn of object 4: the state of Probe"));
    EXPECT_FALSE(NetworkClient::FindLocalObject(4));
    // A lookup by id would miss an object that was created but never registered, so the scene is
    // searched too. This test spawns nothing else, so no Probe at all may be found.
    EXPECT_TRUE(FindObjectsOfType<Probe>().empty());
}

}  // namespace
}  // namespace kestrune_test
