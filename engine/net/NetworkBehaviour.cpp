/*
 * Keeps the process-wide tables of remote call handlers and networked classes, and sends the calls
 * that behaviours make. A command goes from the client to the server, directly when both are in
 * this process and through the client's outbox otherwise. A client call goes the other way, into
 * the outbox of each ready connection or the host's local queue. The receiving side looks its
 * handler up in the same tables by exact class and call id.
 */
#include "engine/net/NetworkBehaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkHash.h"
#include "engine/net/NetworkPrefabs.h"
#include "engine/net/NetworkState.h"

namespace engine {

namespace {

using Table = std::map<std::pair<std::type_index, int>, NetworkBehaviour::CallEntry>;
// The tables are statics inside functions, so a registration made while other files' globals are
// being initialised still finds a constructed table.
Table& Commands() {
    static Table t;
    return t;
}
Table& Rpcs() {
    static Table t;
    return t;
}
// The transparent comparator std::less<> lets ChannelOf search with a string_view without building
// a string.
std::map<std::string, int, std::less<>>& Classes() {
    static std::map<std::string, int, std::less<>> m;
    return m;
}

const NetworkBehaviour::CallEntry* FindIn(const Table& t, std::type_index cls, int callId) {
    auto it = t.find({cls, callId});
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace

// Looks the component up on first use and keeps it. A failed lookup is not remembered, so the next
// call searches again.
NetworkIdentity* NetworkBehaviour::identity() const {
    if (!_identity) _identity = GetComponent<NetworkIdentity>();
    return _identity.get();
}

// This and the queries below answer with neutral values when the object has no identity: false,
// network id 0, connection -1.
bool NetworkBehaviour::isServer() const {
    const NetworkIdentity* id = identity();
    return id && id->isServer();
}
bool NetworkBehaviour::isClient() const {
    const NetworkIdentity* id = identity();
    return id && id->isClient();
}
bool NetworkBehaviour::isLocalPlayer() const {
    const NetworkIdentity* id = identity();
    return id && id->isLocalPlayer();
}
bool NetworkBehaviour::hasAuthority() const {
    const NetworkIdentity* id = identity();
    return id && id->hasAuthority();
}
std::uint32_t NetworkBehaviour::netId() const {
    const NetworkIdentity* id = identity();
    return id ? id->netId() : 0u;
}
int NetworkBehaviour::connectionToClient() const {
    const NetworkIdentity* id = identity();
    return id ? id->connectionToClient() : -1;
}

bool NetworkBehaviour::OnSerialize(NetworkWriter&, bool) { return false; }
void NetworkBehaviour::OnDeserialize(NetworkReader&, bool) {}

// Every refusal drops the command without telling the caller; nothing is kept for a later attempt.
void NetworkBehaviour::SendCommandInternal(NetworkWriter& writer, int channel, std::string_view name) {
    (void)channel;  // the layer has one channel, reliable and ordered
    NetworkState& net = Net();
    if (!NetworkClient::active()) {
        Debug::LogErrorf("net: command {} sent with no client running; dropped", name);
        return;
    }
    if (!writer.FinishMessage()) {
        Debug::LogErrorf("net: command {} is longer than one message; dropped", name);
        return;
    }
    // The host's command skips the outbox and the authority test below, and its handler runs
    // before this call returns.
    if (net.clientLocal) {
        // The host's own client: the server is in this process.
        auto it = net.connections.find(NetworkServer::kLocalConnectionId);
        if (it != net.connections.end())
            netdetail::ForEachMessage(
                writer.bytes(),
                [&](std::uint16_t type, std::span<const std::uint8_t> content) {
                    netdetail::HandleServerMessage(it->second, type, content);
                    return false;
                },
                [](const std::string&) {});
        return;
    }
    if (!isLocalPlayer() && !hasAuthority()) {
        // The set remembers pairs of object and call, so a command repeated each frame warns once.
        // EndSession empties it, and a new session warns afresh.
        if (net.refusedCommands.emplace(netId(), std::string(name)).second)
            Debug::LogWarningf("net: command {} of '{}' not sent: this client has no authority over it", name,
                               gameObject()->name);
        return;
    }
    // While the connection is still being made, commands are dropped silently rather than queued.
    if (net.clientState != NetworkClient::State::Connected) return;
    netdetail::AppendTo(net.clientOutbox, writer.bytes());
    ++net.clientCounters.messagesSent;
}

void NetworkBehaviour::SendRPCInternal(NetworkWriter& writer, int channel, std::string_view name) {
    (void)channel;
    NetworkState& net = Net();
    if (!net.serverActive) {
        Debug::LogErrorf("net: client call {} sent with no server running; dropped", name);
        return;
    }
    if (!writer.FinishMessage()) {
        Debug::LogErrorf("net: client call {} is longer than one message; dropped", name);
        return;
    }
    // The message is finished once and the same bytes are copied for each ready connection. With
    // two ready remote clients and a ready host client, messagesSent grows by 3.
    for (auto& [id, c] : net.connections) {
        if (!c.ready) continue;
        if (c.local)
            net.localQueue.emplace_back(writer.data());
        else
            netdetail::AppendTo(c.outbox, writer.bytes());
        ++net.serverCounters.messagesSent;
    }
}

void NetworkBehaviour::RegisterCommandDelegate(std::type_index cls, int callId, CallDelegate invoke, std::string name) {
    Commands()[{cls, callId}] = CallEntry{cls, callId, invoke, std::move(name)};
}

void NetworkBehaviour::RegisterRpcDelegate(std::type_index cls, int callId, CallDelegate invoke, std::string name) {
    Rpcs()[{cls, callId}] = CallEntry{cls, callId, invoke, std::move(name)};
}

// The match is on the exact class: a handler registered for a base class is not found with the
// type of a derived one.
const NetworkBehaviour::CallEntry* NetworkBehaviour::FindCommand(std::type_index cls, int callId) {
    return FindIn(Commands(), cls, callId);
}

const NetworkBehaviour::CallEntry* NetworkBehaviour::FindRpc(std::type_index cls, int callId) {
    return FindIn(Rpcs(), cls, callId);
}

// Searches all classes, commands first, and returns the first entry with this id, so it cannot
// tell apart two classes that share an id.
std::string NetworkBehaviour::CallName(int callId) {
    for (const Table* t : {&Commands(), &Rpcs()})
        for (auto& [key, entry] : *t)
            if (entry.callId == callId) return entry.name;
    return {};
}

std::string NetworkBehaviour::DescribeCall(int callId) {
    const std::string name = CallName(callId);
    // Formatting as unsigned keeps negative ids readable: -1 gives 0xFFFFFFFF.
    const auto id = static_cast<std::uint32_t>(callId);
    return name.empty() ? fmt::format("call id 0x{:08X}", id) : fmt::format("{} (0x{:08X})", name, id);
}

void NetworkClasses::Register(const std::string& className, int channel) { Classes()[className] = channel; }

int NetworkClasses::ChannelOf(std::string_view className) {
    auto it = Classes().find(className);
    return it == Classes().end() ? -1 : it->second;
}

const std::map<std::string, int, std::less<>>& NetworkClasses::all() { return Classes(); }

// Classes come out of the map sorted by name, so their registration order has no effect, but
// templates count by index. Class Unit on channel 0 with Tank as template 0 hashes the text
// "Unit/0;#0=Tank;".
std::uint32_t NetworkClasses::Digest() {
    std::string text;
    for (auto& [name, channel] : Classes()) text += fmt::format("{}/{};", name, channel);
    for (int i = 0; i < NetworkPrefabs::count(); ++i) {
        const GameObject* prototype = NetworkPrefabs::Find(i);
        text += fmt::format("#{}={};", i, prototype ? prototype->name : std::string("?"));
    }
    return NetworkStringHash(text);
}

}  // namespace engine
