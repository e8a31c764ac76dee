/*
 * Runs the hosting side of a session on the state that Net() returns. A new remote connection
 * waits in the table until its hello matches the protocol version and class digest; then it is
 * sent the spawned objects and onAddPlayer is called. Its commands run only on objects it owns.
 * Messages that must be dropped add strikes to a record kept per host address, and too many end
 * the connection and hold the address for a while. Handlers and callbacks can erase a connection,
 * so code that goes on after them looks it up again by id. Listen comes before spawning, and
 * Shutdown ends the session.
 */
#include "engine/net/NetworkServer.h"

#include <chrono>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkPrefabs.h"
#include "engine/net/NetworkState.h"

namespace engine {

namespace {

// Null once the connection has ended. The pointer must not be used after EndConnection for the
// same id.
ServerConnection* FindConnection(int id) {
    auto& cs = Net().connections;
    auto it = cs.find(id);
    return it == cs.end() ? nullptr : &it->second;
}

std::string Describe(const ServerConnection& c) { return fmt::format("connection {} ({})", c.id, c.address); }

std::string HostOf(const std::string& address) {
    const auto colon = address.rfind(':');
    return colon == std::string::npos ? address : address.substr(0, colon);
}

// Creates a blank record when there is none, which also covers an address that ServerTick has
// forgotten.
AddressRecord& RecordOf(const ServerConnection& c) { return Net().addresses[c.host]; }

// The end is exclusive: with heldUntil at 100, the address is free again at 100.
bool Held(const AddressRecord& a, double now) { return now < a.heldUntil; }

// Ends the connection's session; `said` when its leaving was logged (or counted) already.
void EndConnection(int id, const std::string& why, bool said = false);

// The interval's dropped messages after its first, as one line.
void LogUnloggedDrops(ServerConnection& c, double now) {
    if (c.dropsUnlogged == 0) return;
    Debug::LogWarningf("net: {}: {} more message{} dropped in the last {:.0f} s", Describe(c), c.dropsUnlogged,
                       c.dropsUnlogged == 1 ? "" : "s", std::max(0.0, now - c.dropLogAt));
    c.dropsUnlogged = 0;
    c.dropLogAt = now;
}

// Lets a connection go for misbehaving and holds its address (longer on each offence).
void LetGoMisbehaving(ServerConnection& c, AddressRecord& a, double now) {
    const int id = c.id;
    // Read before heldUntil is moved below, since afterwards the address would count as held in
    // every case.
    const bool wasHeld = Held(a, now);
    if (c.quiet || wasHeld)
        ++a.quietLetGo;
    else
        Debug::LogWarningf("net: {} keeps sending messages that must be dropped; disconnected", Describe(c));
    // An address that behaved for as long as its last hold after it ended starts again from the first.
    if (a.hold > 0.0 && now - a.heldUntil > a.hold) a.hold = 0.0;
    // Repeated offences give the first hold, then 2, 4 and 8 times that, up to the maximum.
    a.hold = a.hold > 0.0 ? std::min(a.hold * 2.0, NetworkServer::kMaxHoldSeconds) : NetworkServer::kFirstHoldSeconds;
    a.heldUntil = now + a.hold;
    // A new hold starts its summary interval here; during a running hold the interval must go on,
    // or frequent offences would keep postponing the summary.
    if (!wasHeld) a.summaryAt = now;
    // Makes EndConnection below count the departure instead of logging it when the address was
    // held already.
    c.quiet = c.quiet || wasHeld;
    // EndConnection erases c, so the caller must not touch it afterwards; the id was copied for
    // that reason.
    Net().serverTransport->Disconnect(id, DisconnectReason::Misbehaving);
    EndConnection(id, DescribeDisconnectReason(static_cast<std::uint32_t>(DisconnectReason::Misbehaving)));
}

// One dropped message from a connection: a warning (or a count for the interval's summary) and a strike
// on its address; too many end the connection. Returns false when the connection was ended.
bool Drop(ServerConnection& c, const std::string& what) {
    ++Net().serverCounters.messagesDropped;
    // The host's own client is logged but gets no strikes and is not disconnected here.
    if (c.local) {
        Debug::LogWarningf("net: {}: dropped {}", Describe(c), what);
        return true;
    }
    const double now = netdetail::Now();
    AddressRecord& a = RecordOf(c);
    // Quiet connections and held addresses are only counted, and ServerTick reports the sums, so a
    // flood of bad messages does not flood the log.
    if (c.quiet || Held(a, now)) {
        ++a.quietDrops;
    } else if (c.dropLogAt < 0.0 || now - c.dropLogAt >= NetworkServer::kLogIntervalSeconds) {
        // Writes out the count of the past interval before the new warning opens the next one.
        LogUnloggedDrops(c, now);
        Debug::LogWarningf("net: {}: dropped {}", Describe(c), what);
        c.dropLogAt = now;
    } else {
        ++c.dropsUnlogged;
    }
    // During a hold a single dropped message is enough to end the connection. Otherwise the
    // strikes, which fade by one per second, must exceed the limit.
    if (a.strikes.Add(now) > NetworkServer::kMaxStrikes || Held(a, now)) {
        LetGoMisbehaving(c, a, now);
        return false;
    }
    return true;
}

void Ready(ServerConnection& c) {
    // Set before the callback: SpawnWithOwner sends to ready connections only, so the player
    // object spawned there reaches this client too.
    c.ready = true;
    const int id = c.id;
    for (auto& [netId, ref] : Net().serverObjects)
        if (NetworkIdentity* identity = ref.get()) netdetail::SendSpawn(c, identity);
    // Sending the spawns runs the behaviours' OnSerialize, so the connection is looked up afresh
    // before it is given a player.
    ServerConnection* again = FindConnection(id);
    if (again && !again->player && NetworkServer::onAddPlayer) NetworkServer::onAddPlayer(id);
}

// Destroys what the connection owned and forgets it.
void EndConnection(int id, const std::string& why, bool said) {
    ServerConnection* c = FindConnection(id);
    if (!c) return;
    // With said set, the departure itself is not logged again, but drops still uncounted in the
    // log are written out.
    if (said) {
        LogUnloggedDrops(*c, netdetail::Now());
    } else if (c->quiet && !c->local) {
        ++RecordOf(*c).quietConnections;
    } else {
        LogUnloggedDrops(*c, netdetail::Now());
        Debug::Logf("net: {} left: {}", Describe(*c), why);
    }
    // Collected first and destroyed after the loop, so that destroying does not disturb the table
    // while it is walked.
    std::vector<GameObject*> owned;
    for (auto& [netId, ref] : Net().serverObjects)
        if (NetworkIdentity* identity = ref.get(); identity && identity->connectionToClient() == id)
            owned.push_back(identity->gameObject());
    // Erased before the objects are destroyed and onDisconnect runs: code called from there finds
    // no connection under this id, and a repeated EndConnection returns at once.
    Net().connections.erase(id);
    for (GameObject* go : owned) NetworkServer::Destroy(go);
    if (NetworkServer::onDisconnect) NetworkServer::onDisconnect(id);
}

void HandleCommand(ServerConnection& c, NetworkReader& r) {
    const std::int32_t callId = r.ReadPackedInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        Drop(c, "a command message: " + r.error());
        return;
    }
    NetworkIdentity* identity = NetworkServer::FindLocalObject(netId);
    // Ids are handed out in rising order, so one below nextNetId has existed. With nextNetId at 5,
    // a command for a vanished object 3 is merely late and costs no strike, while object 9 was
    // never spawned and is dropped as a fault.
    if (!identity && netId != 0 && netId < Net().nextNetId) {
        ++Net().serverCounters.messagesStale;  // it existed: destroyed here while the command travelled
        return;
    }
    if (!identity) {
        Drop(c, fmt::format("{} for object {}, which does not exist", NetworkBehaviour::DescribeCall(callId), netId));
        return;
    }
    // Ownership is checked before the command's arguments are read or its body runs.
    if (identity->connectionToClient() != c.id) {
        Drop(c, fmt::format("{} for object {} ('{}'), which this connection has no authority over",
                            NetworkBehaviour::DescribeCall(callId), netId, identity->gameObject()->name));
        return;
    }
    // Components are tried in turn, and the first whose type knows the call id takes the command;
    // the arguments can be read just once.
    for (NetworkBehaviour* b : identity->gameObject()->GetComponents<NetworkBehaviour>()) {
        const NetworkBehaviour::CallEntry* entry = NetworkBehaviour::FindCommand(typeid(*b), callId);
        if (!entry) continue;
        // The command's body may end this very connection, so c is not used after invoke; the id
        // finds it again if it is still there.
        const int cid = c.id;
        entry->invoke(b, r);
        ServerConnection* after = FindConnection(cid);
        // Arguments that failed to read or left bytes over are a fault of the sender, counted as a
        // drop if the connection remains.
        if (!r.Complete()) {
            if (after)
                Drop(*after, fmt::format("{} for object {}: {}", entry->name, netId,
                                         r.ok() ? std::to_string(r.remaining()) + " bytes too many" : r.error()));
        } else {
            ++Net().serverCounters.messagesReceived;
        }
        return;
    }
    Drop(c, fmt::format("{} for object {} ('{}'), which has no such command", NetworkBehaviour::DescribeCall(callId),
                        netId, identity->gameObject()->name));
}

void HandleHello(ServerConnection& c, NetworkReader& r) {
    const std::uint32_t version = r.ReadPackedUInt32();
    const std::uint32_t digest = r.ReadPackedUInt32();
    if (!r.Complete()) {
        Drop(c, "a hello message: " + (r.ok() ? std::string("bytes too many") : r.error()));
        return;
    }
    // Accepting a hello twice would send all spawns again.
    if (c.ready) {
        Drop(c, "a second hello");
        return;
    }
    if (version != NetworkServer::kProtocolVersion || digest != NetworkClasses::Digest()) {
        Debug::LogWarningf(
            "net: {} runs another version of the game (protocol {}, classes {:08X}; here {}, {:08X}); "
            "disconnected",
            Describe(c), version, digest, NetworkServer::kProtocolVersion, NetworkClasses::Digest());
        const int id = c.id;
        Net().serverTransport->Disconnect(id, DisconnectReason::Mismatch);
        EndConnection(id, DescribeDisconnectReason(static_cast<std::uint32_t>(DisconnectReason::Mismatch)));
        return;
    }
    // Counts remote connections that have finished their hello. This one is not ready yet, so with
    // a maximum of 4 and four ready it is turned away as the fifth.
    int ready = 0;
    for (auto& [id, other] : Net().connections)
        if (!other.local && other.ready) ++ready;
    if (ready >= Net().maxConnections) {
        Debug::Logf("net: {} turned away: the host is full", Describe(c));
        const int id = c.id;
        Net().serverTransport->Disconnect(id, DisconnectReason::ServerFull);
        EndConnection(id, DescribeDisconnectReason(static_cast<std::uint32_t>(DisconnectReason::ServerFull)));
        return;
    }
    // It was accepted silently because its address was held; a valid hello earns it the log line
    // that ServerConnected left out, and normal logging from here on.
    if (c.quiet) {
        Debug::Logf("net: {} connected", Describe(c));
        c.quiet = false;
    }
    ++Net().serverCounters.messagesReceived;
    Ready(c);
}

// Fills identity for the caller and logs the reason for a refusal under the operation's name. A
// null object ends at one of the first two checks, so the template check can use its name.
bool IdentityOk(GameObject* go, const char* operation, NetworkIdentity*& identity) {
    identity = go ? go->GetComponent<NetworkIdentity>() : nullptr;
    if (!Net().serverActive) {
        Debug::LogErrorf("net: {}: no server is running; '{}' stays local", operation, go ? go->name : "null");
        return false;
    }
    if (!identity) {
        Debug::LogErrorf("net: {}: '{}' has no NetworkIdentity", operation, go ? go->name : "null");
        return false;
    }
    // Clients are sent just the template's number, so an object without a registered one could not
    // be built there.
    if (!NetworkPrefabs::Find(identity->assetId)) {
        Debug::LogErrorf("net: {}: '{}' is not made from a registered network template", operation, go->name);
        return false;
    }
    return true;
}

bool SpawnWithOwner(GameObject* go, int owner, const char* operation) {
    NetworkIdentity* identity = nullptr;
    if (!IdentityOk(go, operation, identity)) return false;
    NetworkState& net = Net();
    NetworkIdentity::State& st = NetworkIdentityAccess::Of(identity);
    // Spawning an object that is already in the table sends nothing and still succeeds.
    if (st.netId != 0 && net.serverObjects.count(st.netId)) return true;
    // Ids start at 1 and are not reused within a session; 0 is left to mean no object.
    st.netId = net.nextNetId++;
    st.isServer = true;
    st.isClient = net.clientLocal;
    st.hasAuthority = true;
    st.connectionToClient = owner;
    net.serverObjects[st.netId] = identity;
    // Connections still waiting for their hello are skipped: Ready sends them the whole table
    // later.
    for (auto& [id, c] : net.connections)
        if (!c.local && c.ready) netdetail::SendSpawn(c, identity);
    return true;
}

}  // namespace

double Strikes::Add(double now) {
    // The old value fades before the new strike is added: strikes at 0 s and 0.25 s give 1, then
    // 0.75 + 1 = 1.75.
    value = At(now) + 1.0;
    at = now;
    return value;
}

// Loses one per second down to zero. The inner clamp keeps a clock that steps backwards from
// raising the value.
double Strikes::At(double now) const { return std::max(0.0, value - std::max(0.0, now - at)); }

namespace netdetail {

void SendSpawn(ServerConnection& c, NetworkIdentity* identity) {
    GameObject* go = identity->gameObject();
    NetworkWriter w;
    w.StartMessage(MsgType::ObjectSpawn);
    w.WriteNetworkId(identity->netId());
    w.WritePackedUInt32(static_cast<std::uint32_t>(identity->assetId));
    w.WriteVector3(go->transform()->position());
    w.WriteQuaternion(go->transform()->rotation());
    const bool owned = identity->connectionToClient() == c.id;
    // Bit 1 tells the receiver that it owns the object, and bit 2 that it is its player: 3 for
    // one's own player, 1 for another owned object, 0 for the rest.
    w.WriteByte(static_cast<std::uint8_t>((owned ? 1 : 0) | (owned && identity->isPlayer() ? 2 : 0)));
    // Each behaviour's state is preceded by its size, in component order, so the receiver can keep
    // the blocks apart.
    for (NetworkBehaviour* b : go->GetComponents<NetworkBehaviour>()) {
        NetworkWriter state;
        b->OnSerialize(state, true);
        w.WritePackedUInt32(static_cast<std::uint32_t>(state.size()));
        w.WriteBytes(state.bytes());
    }
    // A message that does not fit is left out whole; nothing partial reaches the outbox.
    if (!w.FinishMessage()) {
        Debug::LogErrorf("net: the spawn of '{}' does not fit in one message; {} will not see it", go->name,
                         Describe(c));
        return;
    }
    AppendTo(c.outbox, w.bytes());
}

void HandleServerMessage(ServerConnection& c, std::uint16_t type, std::span<const std::uint8_t> content) {
    NetworkReader r(content);
    if (type == MsgType::Hello) {
        HandleHello(c, r);
        return;
    }
    // Before its hello a remote connection can do nothing else: anything it sends is dropped and
    // earns a strike.
    if (!c.ready && !c.local) {
        Drop(c, fmt::format("a message of type {} before its hello", type));
        return;
    }
    if (type == MsgType::Command) {
        HandleCommand(c, r);
        return;
    }
    Drop(c, fmt::format("a message of type {}, which clients do not send", type));
}

}  // namespace netdetail

bool NetworkServer::active() { return Net().serverActive; }

bool NetworkServer::Listen(std::uint16_t port, int maxConnections) {
    return Listen(MakeEnetServerTransport(), port, maxConnections);
}

bool NetworkServer::Listen(std::unique_ptr<ServerTransport> transport, std::uint16_t port, int maxConnections) {
    NetworkState& net = Net();
    if (net.serverActive) {
        Debug::LogWarning("net: a server is already running");
        return true;
    }
    netdetail::EnsureSystem();
    std::string error;
    // Room for the connections still waiting for their hello, and one more, so that a client beyond the
    // limit can be told the host is full.
    const int peers = maxConnections + NetworkServer::kMaxWaitingConnections + 1;
    // On failure just the error text is set and the server stays inactive, so Listen can be tried
    // again.
    if (!transport || !transport->Listen(port, peers, error)) {
        net.serverError = "Cannot host on port " + std::to_string(port) + ": " + error;
        Debug::LogErrorf("net: {}", net.serverError);
        return false;
    }
    net.serverError.clear();
    net.serverTransport = std::move(transport);
    net.serverActive = true;
    net.maxConnections = maxConnections;
    // Ids, counters and address records start anew with each session; serverStatsBefore is left
    // alone, so the transport totals run on.
    net.nextNetId = 1;
    net.serverCounters = {};
    net.addresses.clear();
    net.lastSync = -1.0;
    Debug::Logf("net: hosting on port {}", port);
    return true;
}

// The order matters: the final sync and flush need the objects, connections and transport that the
// later steps take down.
void NetworkServer::Shutdown() {
    NetworkState& net = Net();
    if (!net.serverActive) return;
    if (net.clientLocal) NetworkClient::Disconnect();
    netdetail::SendSyncUpdates(true);  // the clients keep the last state this host had
    netdetail::Flush();                // what was sent before stopping still goes out
    // Moved out first, so the table is already empty while the objects are being destroyed.
    auto objects = std::move(net.serverObjects);
    net.serverObjects.clear();
    for (auto& [netId, ref] : objects) {
        NetworkIdentity* identity = ref.get();
        if (!identity) continue;
        NetworkIdentity::State& st = NetworkIdentityAccess::Of(identity);
        st.isServer = st.isClient = st.hasAuthority = false;
        // The local player's object loses its network flags like the others but is left in the
        // scene.
        if (identity->gameObject() != net.localPlayer.get()) engine::Destroy(identity->gameObject());
    }
    net.connections.clear();
    net.serverTransport->Stop(DisconnectReason::Stopped);
    // The totals are saved before the transport is released, since they would be lost with it.
    const TransportStats s = net.serverTransport->Stats();
    net.serverStatsBefore.bytesSent += s.bytesSent;
    net.serverStatsBefore.bytesReceived += s.bytesReceived;
    net.serverStatsBefore.packetsSent += s.packetsSent;
    net.serverStatsBefore.packetsReceived += s.packetsReceived;
    net.serverTransport.reset();
    net.serverActive = false;
    Debug::Log("net: stopped hosting");
}

const std::string& NetworkServer::lastError() { return Net().serverError; }

// An owner of -1 stands for no client connection.
bool NetworkServer::Spawn(GameObject* go) { return SpawnWithOwner(go, -1, "Spawn"); }

bool NetworkServer::SpawnWithClientAuthority(GameObject* go, int connectionId) {
    if (!FindConnection(connectionId)) {
        Debug::LogErrorf("net: SpawnWithClientAuthority: there is no connection {}; '{}' stays local", connectionId,
                         go ? go->name : "null");
        return false;
    }
    return SpawnWithOwner(go, connectionId, "SpawnWithClientAuthority");
}

void NetworkServer::Destroy(GameObject* go) { engine::Destroy(go); }

bool NetworkServer::AddPlayerForConnection(int connectionId, GameObject* player) {
    ServerConnection* c = FindConnection(connectionId);
    if (!c) {
        Debug::LogErrorf("net: AddPlayerForConnection: there is no connection {}", connectionId);
        return false;
    }
    if (c->player) {
        Debug::LogErrorf("net: {} already has a player object", Describe(*c));
        return false;
    }
    NetworkIdentity* identity = nullptr;
    if (!IdentityOk(player, "AddPlayerForConnection", identity)) return false;
    // isPlayer and, on the host, isLocalPlayer must be set before the spawn, because SendSpawn
    // puts isPlayer into the message's flags.
    NetworkIdentityAccess::Of(identity).isPlayer = true;
    c->player = player;
    const bool local = c->local;
    const Vector3 at = player->transform()->position();
    Debug::Logf("net: {} plays as '{}' at ({}, {}, {})", Describe(*c), player->name, at.x, at.y, at.z);
    if (local) {
        NetworkIdentityAccess::Of(identity).isLocalPlayer = true;
        Net().localPlayer = player;
    }
    if (!SpawnWithOwner(player, connectionId, "AddPlayerForConnection")) return false;
    // Called last, when the object has its id, owner and flags.
    if (local)
        for (NetworkBehaviour* b : player->GetComponents<NetworkBehaviour>()) b->OnStartLocalPlayer();
    return true;
}

NetworkIdentity* NetworkServer::FindLocalObject(std::uint32_t netId) {
    auto& objects = Net().serverObjects;
    auto it = objects.find(netId);
    return it == objects.end() ? nullptr : it->second.get();
}

std::vector<NetworkIdentity*> NetworkServer::spawnedObjects() {
    std::vector<NetworkIdentity*> out;
    // Entries whose object is already gone are left out, so the result may be shorter than the
    // table.
    for (auto& [netId, ref] : Net().serverObjects)
        if (NetworkIdentity* identity = ref.get()) out.push_back(identity);
    return out;
}

std::vector<NetworkConnectionInfo> NetworkServer::connections() {
    std::vector<NetworkConnectionInfo> out;
    for (auto& [id, c] : Net().connections)
        out.push_back(
            {c.id, c.address, c.local, c.ready, c.player.get(), Net().addresses[c.host].strikes.At(netdetail::Now())});
    return out;
}

void NetworkServer::Disconnect(int connectionId, DisconnectReason reason) {
    NetworkState& net = Net();
    ServerConnection* c = FindConnection(connectionId);
    // An unknown id and the host's own connection are ignored.
    if (!c || c->local) return;
    net.serverTransport->Disconnect(connectionId, reason);
    EndConnection(connectionId, DescribeDisconnectReason(static_cast<std::uint32_t>(reason)));
}

void NetworkServer::HandlePacket(int connectionId, std::span<const std::uint8_t> packet) {
    if (!FindConnection(connectionId)) return;
    netdetail::ForEachMessage(
        packet,
        [connectionId](std::uint16_t type, std::span<const std::uint8_t> content) {
            // Looked up for every message, because an earlier one in the same packet may have
            // ended the connection; the result is false once it is gone.
            ServerConnection* c = FindConnection(connectionId);
            if (!c) return false;
            netdetail::HandleServerMessage(*c, type, content);
            return FindConnection(connectionId) != nullptr;
        },
        [connectionId](const std::string& what) {
            if (ServerConnection* c = FindConnection(connectionId)) Drop(*c, what);
        });
    netdetail::DrainLocalQueue();
}

const NetworkCounters& NetworkServer::counters() { return Net().serverCounters; }

void NetworkServer::SetClock(std::function<double()> clock) { Net().clock = std::move(clock); }

TransportStats NetworkServer::transportStats() {
    // Earlier sessions plus the running one: 100 bytes sent before and 30 now give 130.
    TransportStats s = Net().serverStatsBefore;
    if (Net().serverTransport) {
        const TransportStats now = Net().serverTransport->Stats();
        s.bytesSent += now.bytesSent;
        s.bytesReceived += now.bytesReceived;
        s.packetsSent += now.packetsSent;
        s.packetsReceived += now.packetsReceived;
    }
    return s;
}

// ---- transport events (called by netdetail::Poll) ----

namespace netdetail {

void ServerConnected(int id) {
    NetworkState& net = Net();
    // Counts waiting and ready connections alike; HandleHello applies the limit on ready ones.
    int remote = 0;
    for (auto& [cid, c] : net.connections)
        if (!c.local) ++remote;
    ServerConnection c;
    c.id = id;
    c.address = net.serverTransport->Describe(id);
    c.host = HostOf(c.address);
    c.connectedAt = Now();
    AddressRecord& a = RecordOf(c);
    c.quiet = Held(a, c.connectedAt);
    if (remote >= net.maxConnections + NetworkServer::kMaxWaitingConnections) {
        if (c.quiet)
            ++a.quietConnections;
        else
            Debug::Logf("net: {} turned away: the host is full", Describe(c));
        // This connection was not entered in the table, so a later ServerDisconnected for it does
        // nothing.
        net.serverTransport->Disconnect(id, DisconnectReason::ServerFull);
        return;
    }
    if (!c.quiet) Debug::Logf("net: {} connected", Describe(c));
    net.connections[id] = std::move(c);
}

void ServerTick() {
    NetworkState& net = Net();
    if (!net.serverActive) return;
    const double now = Now();
    // Ending a connection erases it from the map, so the ids are gathered first and handled after
    // the loop.
    std::vector<int> silent;
    for (auto& [id, c] : net.connections) {
        if (c.local) continue;
        if (!c.ready && now - c.connectedAt >= NetworkServer::kHelloSeconds) silent.push_back(id);
        if (c.dropsUnlogged > 0 && now - c.dropLogAt >= NetworkServer::kLogIntervalSeconds) LogUnloggedDrops(c, now);
    }
    for (int id : silent) {
        ServerConnection* c = FindConnection(id);
        if (!c) continue;
        if (c->quiet)
            ++RecordOf(*c).quietConnections;
        else
            Debug::Logf("net: {} said no hello within {:.0f} s; disconnected", Describe(*c),
                        NetworkServer::kHelloSeconds);
        // A missing hello costs a strike but starts no hold by itself; it weighs in when a message
        // from this address is next dropped.
        RecordOf(*c).strikes.Add(now);
        net.serverTransport->Disconnect(id, DisconnectReason::Silent);
        EndConnection(id, DescribeDisconnectReason(static_cast<std::uint32_t>(DisconnectReason::Silent)), true);
    }
    for (auto it = net.addresses.begin(); it != net.addresses.end();) {
        AddressRecord& a = it->second;
        const std::uint64_t counted = a.quietConnections + a.quietDrops + a.quietLetGo;
        if (counted > 0 && now - a.summaryAt >= NetworkServer::kLogIntervalSeconds) {
            Debug::LogWarningf(
                "net: {}: {} connection{} ended, {} message{} dropped, {} let go for misbehaving in the last {:.0f} s; "
                "held for {:.0f} s more",
                it->first, a.quietConnections, a.quietConnections == 1 ? "" : "s", a.quietDrops,
                a.quietDrops == 1 ? "" : "s", a.quietLetGo, now - a.summaryAt, std::max(0.0, a.heldUntil - now));
            a.quietConnections = a.quietDrops = a.quietLetGo = 0;
            a.summaryAt = now;
        }
        // An address that is not held, owes no summary and whose strikes have faded is forgotten.
        const bool idle =
            counted == 0 && !Held(a, now) && a.strikes.At(now) <= 0.0 && (a.hold <= 0.0 || now - a.heldUntil > a.hold);
        // The record outlives its hold by the hold's own length: a 60 s hold that ended at 200 is
        // remembered until 260, so an offence at 230 still doubles it. Erasing yields the next
        // iterator, which keeps the loop valid.
        it = idle ? net.addresses.erase(it) : std::next(it);
    }
}

// The time for holds, strikes, hello deadlines and log intervals. SetClock can replace it;
// otherwise it is the steady clock, which changes to the system time do not move.
double Now() {
    NetworkState& net = Net();
    if (net.clock) return net.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ServerDisconnected(int id, std::uint32_t reason) { EndConnection(id, DescribeDisconnectReason(reason)); }

// The host's own client sends no hello, so its connection starts out ready. The returned reference
// points into the table and ends with RemoveLocalConnection.
ServerConnection& AddLocalConnection() {
    ServerConnection c;
    c.id = NetworkServer::kLocalConnectionId;
    c.address = "local";
    c.local = true;
    c.ready = true;
    return Net().connections[c.id] = std::move(c);
}

// Erases the entry alone: unlike EndConnection, it destroys no owned objects and does not call
// onDisconnect.
void RemoveLocalConnection() { Net().connections.erase(NetworkServer::kLocalConnectionId); }

}  // namespace netdetail

}  // namespace engine
