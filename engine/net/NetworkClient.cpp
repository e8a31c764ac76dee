/*
 * Runs the client side of a session: it connects, applies the server's messages to local copies of
 * networked objects, and cleans up at the end. A remote session goes from Off through Connecting
 * to Connected, and its packets are split into messages that spawn, update, destroy or call
 * objects. A host's own client has no transport and no copies; it shares the server's objects and
 * accepts only client calls. A message that fails its checks is counted and dropped, and too many
 * of them end a remote session. All state lives in the one NetworkState, so a handler must return
 * once a drop may have ended the session.
 */
#include "engine/net/NetworkClient.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkPrefabs.h"
#include "engine/net/NetworkState.h"

namespace engine {

namespace {

// Declared ahead because Drop, defined before it, can end the session.
void EndSession(const std::string& why);

// One dropped message from the server. Returns false when the connection was ended.
bool Drop(const std::string& what, bool local) {
    NetworkState& net = Net();
    ++net.clientCounters.messagesDropped;
    Debug::LogWarningf("net: from the host ({}): dropped {}", net.serverAddress, what);
    // The host's own client collects no strikes, since there is no remote connection to end.
    if (local) return true;
    if (net.clientStrikes.Add(netdetail::Now()) > NetworkServer::kMaxStrikes) {
        Debug::LogWarningf("net: the host ({}) keeps sending messages that must be dropped; disconnecting",
                           net.serverAddress);
        // The transport must be told the reason first, because EndSession destroys it.
        if (net.clientTransport) net.clientTransport->Disconnect(DisconnectReason::Misbehaving);
        EndSession(DescribeDisconnectReason(static_cast<std::uint32_t>(DisconnectReason::Misbehaving)));
        return false;
    }
    return true;
}

// On a host the client's view of an object is the server's own object, so the lookup goes to the
// server's table.
NetworkIdentity* FindCopy(std::uint32_t netId, bool local) {
    return local ? NetworkServer::FindLocalObject(netId) : NetworkClient::FindLocalObject(netId);
}

// Finds the object, then the first behaviour whose exact class registered this call id, and runs
// that handler only. An unknown object or call counts as a dropped message.
void HandleRpc(NetworkReader& r, bool local) {
    const std::int32_t callId = r.ReadPackedInt32();
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        Drop("a client call message: " + r.error(), local);
        return;
    }
    NetworkIdentity* identity = FindCopy(netId, local);
    if (!identity) {
        Drop(fmt::format("{} for object {}, which does not exist here", NetworkBehaviour::DescribeCall(callId), netId),
             local);
        return;
    }
    for (NetworkBehaviour* b : identity->gameObject()->GetComponents<NetworkBehaviour>()) {
        const NetworkBehaviour::CallEntry* entry = NetworkBehaviour::FindRpc(typeid(*b), callId);
        if (!entry) continue;
        entry->invoke(b, r);
        // The reader is judged after the handler, which has consumed the arguments by then. Unread
        // bytes or a read error make the message a drop; otherwise it counts as received.
        if (!r.Complete())
            Drop(fmt::format("{} for object {}: {}", entry->name, netId,
                             r.ok() ? std::to_string(r.remaining()) + " bytes too many" : r.error()),
                 local);
        else
            ++Net().clientCounters.messagesReceived;
        return;
    }
    Drop(fmt::format("{} for object {} ('{}'), which has no such client call", NetworkBehaviour::DescribeCall(callId),
                     netId, identity->gameObject()->name),
         local);
}

// The synchronised state of every networked behaviour of `go`, as the server wrote it: per behaviour, its
// byte count and its bytes. Fills `blobs` (one per behaviour) or fails the reader.
void ReadStates(NetworkReader& r, std::size_t behaviours, std::vector<std::span<const std::uint8_t>>& blobs) {
    blobs.clear();
    // Stops at the first read error, so blobs can be shorter than the number of behaviours;
    // callers test the reader before using them. The spans view the message's bytes and must not
    // outlive it. Two behaviours with 0 and 3 bytes of state arrive as size 0, size 3, three
    // bytes.
    for (std::size_t i = 0; i < behaviours && r.ok(); ++i) {
        const std::uint32_t size = r.ReadPackedUInt32();
        blobs.push_back(r.ReadBytes(size));
    }
}

// Applies each non-empty state to its behaviour; "" when all read cleanly, else what went wrong.
std::string ApplyStates(GameObject* go, const std::vector<std::span<const std::uint8_t>>& blobs, bool initial) {
    // States are matched to behaviours by position, so both peers need the same behaviours in the
    // same order on a template.
    const auto behaviours = go->GetComponents<NetworkBehaviour>();
    for (std::size_t i = 0; i < behaviours.size() && i < blobs.size(); ++i) {
        if (blobs[i].empty()) continue;
        // Each state gets a reader of its own, so a behaviour that reads too far fails instead of
        // consuming its neighbour's bytes.
        NetworkReader state(blobs[i]);
        behaviours[i]->OnDeserialize(state, initial);
        // The first fault ends the loop; states applied before it stay applied.
        if (!state.Complete())
            return fmt::format("the state of {}: {}",
                               Registry::Of(behaviours[i]) ? Registry::Of(behaviours[i])->name : "a behaviour",
                               state.ok() ? std::to_string(state.remaining()) + " bytes too many" : state.error());
    }
    return {};
}

// Checks everything that can be checked without an object before creating one. Only a fault inside
// a behaviour's state shows up after Instantiate, and that one is undone.
void HandleSpawn(NetworkReader& r) {
    NetworkState& net = Net();
    const std::uint32_t netId = r.ReadNetworkId();
    const std::uint32_t assetId = r.ReadPackedUInt32();
    const Vector3 position = r.ReadVector3();
    Quaternion rotation = r.ReadQuaternion();
    const std::uint8_t flags = r.ReadByte();
    if (!r.ok()) {
        Drop("a spawn message: " + r.error(), false);
        return;
    }
    // Id 0 is what netId() returns for an object without an identity, so it cannot name a copy. A
    // second spawn of a known id would replace the entry and orphan the first copy.
    if (netId == 0 || net.clientObjects.count(netId)) {
        Drop(fmt::format("a spawn of object {}, which {}", netId, netId == 0 ? "no object can be" : "exists already"),
             false);
        return;
    }
    // The range is tested while the value is unsigned, because the cast would turn 0xFFFFFFFF into
    // index -1.
    GameObject* prototype = assetId < 0x7FFFFFFFu ? NetworkPrefabs::Find(static_cast<int>(assetId)) : nullptr;
    if (!prototype) {
        Drop(fmt::format("a spawn of object {} from template {}, which is not registered here", netId, assetId), false);
        return;
    }
    const float limit = NetworkClient::kMaxCoordinate;
    // Only the two lowest flag bits have a meaning, so 3 is the largest valid value: 1 for
    // authority plus 2 for the local player.
    if (std::fabs(position.x) > limit || std::fabs(position.y) > limit || std::fabs(position.z) > limit || flags > 3) {
        Drop(fmt::format("a spawn of object {} at ({}, {}, {}) with flags {}", netId, position.x, position.y,
                         position.z, flags),
             false);
        return;
    }
    std::vector<std::span<const std::uint8_t>> blobs;
    // The behaviours are counted on the prototype because the copy does not exist yet.
    ReadStates(r, prototype->GetComponents<NetworkBehaviour>().size(), blobs);
    if (!r.Complete()) {
        Drop(fmt::format("a spawn of object {}: {}", netId, r.ok() ? "bytes too many" : r.error()), false);
        return;
    }
    // Scales the rotation to unit length: (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1). A
    // length of nearly zero gives no direction and would divide by almost nothing, so identity is
    // used.
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                   rotation.w * rotation.w);
    rotation = length > 1e-6f
                   ? Quaternion(rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length)
                   : Quaternion::identity;

    GameObject* copy = Instantiate(prototype, position, rotation);
    NetworkIdentity* identity = copy ? copy->GetComponent<NetworkIdentity>() : nullptr;
    if (!identity) return;
    // The identity is filled in and entered in the table before any state is applied, so that
    // OnDeserialize already sees the right network id, role and authority.
    NetworkIdentity::State& st = NetworkIdentityAccess::Of(identity);
    st.netId = netId;
    st.isClient = true;
    st.hasAuthority = (flags & 1) != 0;
    st.isLocalPlayer = (flags & 2) != 0;
    st.isPlayer = st.isLocalPlayer;
    net.clientObjects[netId] = identity;
    // On a fault the entry goes first, so later messages do not find the half-built copy.
    // Destruction waits for the end of the frame, and deactivating the copy keeps it out of play
    // until then.
    if (std::string fault = ApplyStates(copy, blobs, true); !fault.empty()) {
        net.clientObjects.erase(netId);
        copy->SetActive(false);
        engine::Destroy(copy);
        Drop(fmt::format("a spawn of object {}: {}", netId, fault), false);
        return;
    }
    if (st.isLocalPlayer) {
        // The previous player object loses its flag, so that two objects do not both claim to be
        // the local player.
        if (GameObject* old = net.localPlayer.get(); old && old != copy)
            if (auto* oldIdentity = old->GetComponent<NetworkIdentity>())
                NetworkIdentityAccess::Of(oldIdentity).isLocalPlayer = false;
        net.localPlayer = copy;
        Debug::Logf("net: playing as '{}' at ({}, {}, {})", copy->name, position.x, position.y, position.z);
        // Runs last, when the state is applied and localPlayer() already returns this copy.
        for (NetworkBehaviour* b : copy->GetComponents<NetworkBehaviour>()) b->OnStartLocalPlayer();
    }
}

void HandleDestroy(NetworkReader& r) {
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.Complete()) {
        Drop("a destroy message: " + (r.ok() ? std::string("bytes too many") : r.error()), false);
        return;
    }
    auto& objects = Net().clientObjects;
    auto it = objects.find(netId);
    // A copy may have ended itself here before the server's message came, so an unknown id is
    // ignored and earns no strike.
    if (it == objects.end()) return;  // already gone here
    NetworkIdentity* identity = it->second.get();
    // The entry is removed even when its object is gone already and the reference is empty; then
    // there is nothing left to destroy.
    objects.erase(it);
    ++Net().clientCounters.messagesReceived;
    if (identity) engine::Destroy(identity->gameObject());
}

// Applies changed states to an existing copy. Unlike a failed spawn, a failed update leaves the
// object alive with whatever was applied before the fault.
void HandleUpdate(NetworkReader& r) {
    const std::uint32_t netId = r.ReadNetworkId();
    if (!r.ok()) {
        Drop("an update message: " + r.error(), false);
        return;
    }
    NetworkIdentity* identity = NetworkClient::FindLocalObject(netId);
    if (!identity) {
        // The copy may have ended itself here already; its update is of no use.
        return;
    }
    std::vector<std::span<const std::uint8_t>> blobs;
    ReadStates(r, identity->gameObject()->GetComponents<NetworkBehaviour>().size(), blobs);
    if (!r.Complete()) {
        Drop(fmt::format("an update of object {}: {}", netId, r.ok() ? "bytes too many" : r.error()), false);
        return;
    }
    if (std::string fault = ApplyStates(identity->gameObject(), blobs, false); !fault.empty()) {
        Drop(fmt::format("an update of object {}: {}", netId, fault), false);
        return;
    }
    ++Net().clientCounters.messagesReceived;
}

void AddStats(TransportStats& into, const TransportStats& s) {
    into.bytesSent += s.bytesSent;
    into.bytesReceived += s.bytesReceived;
    into.packetsSent += s.packetsSent;
    into.packetsReceived += s.packetsReceived;
}

// Forgets the connection: every copy goes except this peer's own player object.
void EndSession(const std::string& why) {
    NetworkState& net = Net();
    // Remembered here because clientLocal is reset before the last line needs it.
    const bool wasLocal = net.clientLocal;
    if (wasLocal) {
        netdetail::RemoveLocalConnection();
        net.localQueue.clear();
        // The objects belong to the server, which may run on without a client, so they lose only
        // their client role.
        for (auto& [netId, ref] : net.serverObjects)
            if (NetworkIdentity* identity = ref.get()) NetworkIdentityAccess::Of(identity).isClient = false;
    } else {
        // The table is moved out before the loop, so code that looks objects up while copies are
        // being destroyed finds it empty. The clear then gives the moved-from map a definite empty
        // state.
        auto objects = std::move(net.clientObjects);
        net.clientObjects.clear();
        for (auto& [netId, ref] : objects) {
            NetworkIdentity* identity = ref.get();
            if (!identity) continue;
            NetworkIdentity::State& st = NetworkIdentityAccess::Of(identity);
            st.isClient = st.hasAuthority = false;
            // The player object survives the session but, like the others, has lost its authority
            // and client role.
            if (identity->gameObject() != net.localPlayer.get()) engine::Destroy(identity->gameObject());
        }
        if (net.clientTransport) {
            // The totals must be saved before the reset, or transportStats would lose this
            // session's traffic.
            AddStats(net.clientStatsBefore, net.clientTransport->Stats());
            net.clientTransport.reset();
        }
        // An empty reason, as Disconnect passes, leaves the last error as it was.
        if (!why.empty()) net.clientError = why;
    }
    const bool wasOn = net.clientState != NetworkClient::State::Off;
    net.clientState = NetworkClient::State::Off;
    net.clientLocal = false;
    net.clientOutbox.clear();
    net.refusedCommands.clear();
    // Called last, with the state already Off, so the callback sees active() as false. It is
    // skipped for a host's own client and when no session was running.
    if (wasOn && !wasLocal && NetworkClient::onDisconnect) NetworkClient::onDisconnect();
}

}  // namespace

namespace netdetail {

// Spawns, updates and destroys are accepted only from a remote server; a host's client already has
// the real objects, and such a message is dropped there.
void HandleClientMessage(std::uint16_t type, std::span<const std::uint8_t> content, bool local) {
    NetworkReader r(content);
    if (type == MsgType::Rpc) {
        HandleRpc(r, local);
        return;
    }
    if (!local) {
        switch (type) {
            case MsgType::ObjectSpawn:
                HandleSpawn(r);
                return;
            case MsgType::ObjectDestroy:
                HandleDestroy(r);
                return;
            case MsgType::UpdateVars:
                HandleUpdate(r);
                return;
            default:
                break;
        }
    }
    Drop(fmt::format("a message of type {}, which hosts do not send", type), local);
}

void ClientConnected() {
    NetworkState& net = Net();
    // The state changes before onConnect runs, since commands sent from the callback would be
    // dropped while it still says Connecting.
    net.clientState = NetworkClient::State::Connected;
    net.clientError.clear();
    Debug::Logf("net: connected to {}", net.serverAddress);
    // The hello is queued before the callback, so it goes ahead of any command the callback sends.
    AppendTo(net.clientOutbox, NetworkClient::HelloMessage());
    if (NetworkClient::onConnect) NetworkClient::onConnect();
}

void ClientDisconnected(std::uint32_t reason) {
    NetworkState& net = Net();
    // The text depends on the state, so it is built before EndSession sets that to Off. A failure
    // while connecting to localhost:5000 reads "Could not connect to localhost:5000", without the
    // reason.
    std::string why =
        net.clientState == NetworkClient::State::Connecting
            ? "Could not connect to " + net.serverAddress
            : std::string("The connection to ") + net.serverAddress + " ended: " + DescribeDisconnectReason(reason);
    Debug::Logf("net: {}", why);
    EndSession(why);
}

}  // namespace netdetail

// True while connecting as well, so it blocks a second Connect before the first has succeeded.
bool NetworkClient::active() { return Net().clientState != State::Off; }
bool NetworkClient::isConnected() { return Net().clientState == State::Connected; }
bool NetworkClient::isLocalClient() { return Net().clientLocal; }
NetworkClient::State NetworkClient::state() { return Net().clientState; }
const std::string& NetworkClient::serverAddress() { return Net().serverAddress; }
const std::string& NetworkClient::lastError() { return Net().clientError; }

bool NetworkClient::Connect(const std::string& host, std::uint16_t port) {
    return Connect(MakeEnetClientTransport(), host, port);
}

// A true result means only that the attempt has begun; ClientConnected or ClientDisconnected later
// settles it. On failure the state stays as it was and the transport is destroyed with the
// parameter.
bool NetworkClient::Connect(std::unique_ptr<ClientTransport> transport, const std::string& host, std::uint16_t port) {
    NetworkState& net = Net();
    if (active()) {
        Debug::LogWarning("net: a client is already running");
        return false;
    }
    netdetail::EnsureSystem();
    net.serverAddress = host + ":" + std::to_string(port);
    std::string error;
    if (!transport || !transport->Connect(host, port, error)) {
        net.clientError = "Cannot join " + net.serverAddress + ": " + error;
        Debug::LogErrorf("net: {}", net.clientError);
        return false;
    }
    net.clientTransport = std::move(transport);
    net.clientState = State::Connecting;
    net.clientLocal = false;
    net.clientError.clear();
    // Strikes and message counters start again for each session, while the transport totals in
    // clientStatsBefore carry on.
    net.clientStrikes = {};
    net.clientCounters = {};
    Debug::Logf("net: connecting to {}", net.serverAddress);
    return true;
}

bool NetworkClient::ConnectLocal() {
    NetworkState& net = Net();
    if (!net.serverActive) {
        Debug::LogError("net: ConnectLocal: no server is running in this process");
        return false;
    }
    // Calling this twice on a host returns true both times; with a remote client running it
    // returns false and leaves that session alone.
    if (active()) return net.clientLocal;
    netdetail::AddLocalConnection();
    net.clientLocal = true;
    net.clientState = State::Connected;
    net.serverAddress = "local";
    net.clientError.clear();
    // Objects that existed before the host's client joined take on the client role now; EndSession
    // takes it away again.
    for (auto& [netId, ref] : net.serverObjects)
        if (NetworkIdentity* identity = ref.get()) NetworkIdentityAccess::Of(identity).isClient = true;
    return true;
}

void NetworkClient::Disconnect() {
    NetworkState& net = Net();
    if (!active()) return;
    if (!net.clientLocal) {
        Debug::Logf("net: leaving {}", net.serverAddress);
        // Queued messages are flushed before the transport closes, since EndSession clears the
        // outbox.
        netdetail::Flush();
        if (net.clientTransport) net.clientTransport->Disconnect(DisconnectReason::Left);
    }
    EndSession("");
}

// Returns null both for an unknown id and for an entry whose object is gone.
NetworkIdentity* NetworkClient::FindLocalObject(std::uint32_t netId) {
    auto& objects = Net().clientObjects;
    auto it = objects.find(netId);
    return it == objects.end() ? nullptr : it->second.get();
}

GameObject* NetworkClient::localPlayer() { return Net().localPlayer.get(); }

void NetworkClient::HandlePacket(std::span<const std::uint8_t> packet) {
    if (!active() || Net().clientLocal) return;
    netdetail::ForEachMessage(
        packet,
        [](std::uint16_t type, std::span<const std::uint8_t> content) {
            netdetail::HandleClientMessage(type, content, false);
            // One packet can hold several messages, and any of them may end the session; the rest
            // must then not be handled.
            return NetworkClient::active();
        },
        [](const std::string& what) { Drop(what, false); });
}

// Carries the protocol version, then the digest of classes and templates, in the order the
// receiver has to read them.
std::vector<std::uint8_t> NetworkClient::HelloMessage() {
    NetworkWriter w;
    w.StartMessage(MsgType::Hello);
    w.WritePackedUInt32(NetworkServer::kProtocolVersion);
    w.WritePackedUInt32(NetworkClasses::Digest());
    w.FinishMessage();
    return w.data();
}

const NetworkCounters& NetworkClient::counters() { return Net().clientCounters; }

// Adds the live transport to the saved totals. With 100 bytes sent in earlier sessions and 40 in
// this one it gives 140, and still 140 after EndSession has saved the 40.
TransportStats NetworkClient::transportStats() {
    TransportStats s = Net().clientStatsBefore;
    if (Net().clientTransport) AddStats(s, Net().clientTransport->Stats());
    return s;
}

}  // namespace engine
