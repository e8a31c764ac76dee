#pragma once
// The multiplayer layer's state, shared by NetworkServer, NetworkClient, NetworkBehaviour and the frame
// hook (NetworkSystem). Internal to engine/net.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/Transport.h"

namespace engine {

// Untrusted-input bookkeeping of one peer: strikes that fade by one per second of real time.
struct Strikes {
    double value = 0.0;
    double at = 0.0;  // seconds on the layer's clock at the last strike
    // Adds one; returns the new count.
    double Add(double now);
    // The count as it stands at `now`.
    double At(double now) const;
};

// What the server keeps of one remote address (the host part, without the port), so that a peer that
// reconnects does not start again with a clean slate.
//   strikes   every dropped message of its connections, fading by one per second;
//   heldUntil after a connection was let go for misbehaving, the address is held until then: its
//             connections are let go at their first dropped message, and what they do is logged as one
//             summary per kLogIntervalSeconds instead of line by line. Each new offence while held (or
//             soon after) doubles the hold, up to kMaxHoldSeconds; a connection that behaves is not
//             affected at all, so a real player behind the same address can still join.
struct AddressRecord {
    Strikes strikes;
    double heldUntil = 0.0;
    double hold = 0.0;  // the last hold's length
    // Counted while held, for the next summary.
    std::uint64_t quietConnections = 0, quietDrops = 0, quietLetGo = 0;
    double summaryAt = 0.0;
};

struct ServerConnection {
    int id = 0;
    std::string address;
    std::string host;  // the address without its port (AddressRecord's key)
    bool local = false;
    bool ready = false;
    // Connected while its address was held: its lines go into the address's summary (its "connected" line
    // is written once its hello is accepted).
    bool quiet = false;
    double connectedAt = 0.0;
    Ref<GameObject> player;
    std::vector<std::uint8_t> outbox;  // messages batched into the next packet
    // Dropped messages beyond the first of an interval are counted, then logged as one summary.
    double dropLogAt = -1.0;
    std::uint64_t dropsUnlogged = 0;
};

struct NetworkState {
    // ---- server ----
    bool serverActive = false;
    std::unique_ptr<ServerTransport> serverTransport;
    std::map<int, ServerConnection> connections;
    std::map<std::uint32_t, Ref<NetworkIdentity>> serverObjects;
    std::uint32_t nextNetId = 1;
    int maxConnections = 0;
    std::string serverError;
    NetworkCounters serverCounters;
    TransportStats serverStatsBefore;  // of transports already closed
    std::map<std::string, AddressRecord> addresses;
    std::function<double()> clock;  // NetworkServer::SetClock; the steady clock when empty

    // ---- client ----
    NetworkClient::State clientState = NetworkClient::State::Off;
    bool clientLocal = false;
    std::unique_ptr<ClientTransport> clientTransport;
    std::map<std::uint32_t, Ref<NetworkIdentity>> clientObjects;
    std::vector<std::uint8_t> clientOutbox;
    std::deque<std::vector<std::uint8_t>> localQueue;  // the host's client calls for its own client
    Ref<GameObject> localPlayer;
    std::string serverAddress;
    std::string clientError;
    Strikes clientStrikes;
    std::set<std::pair<std::uint32_t, std::string>> refusedCommands;  // warned once each
    NetworkCounters clientCounters;
    TransportStats clientStatsBefore;

    // ---- synchronised values ----
    float sendInterval = 0.1f;
    double lastSync = -1.0;
};

NetworkState& Net();

// Shared by the server and the client.
namespace netdetail {

// Splits a packet into messages and hands each (type, content) to `handle`; a packet that does not split
// cleanly is reported through `bad` once and the rest of it is dropped. `handle` returns false to stop.
template <class Handle, class Bad>
void ForEachMessage(std::span<const std::uint8_t> packet, Handle handle, Bad bad);

void SendSpawn(ServerConnection& c, NetworkIdentity* identity);
void AppendTo(std::vector<std::uint8_t>& outbox, std::span<const std::uint8_t> message);
// The client's handling of one message from the server; `local` for the host's own client.
void HandleClientMessage(std::uint16_t type, std::span<const std::uint8_t> content, bool local);
void HandleServerMessage(ServerConnection& c, std::uint16_t type, std::span<const std::uint8_t> content);
// Hands the host's queued client calls to its own client, in order, until the queue is empty.
void DrainLocalQueue();
// Polls both transports and handles what arrived; waits up to `waitMs` for the first event.
void Poll(int waitMs);
void Flush();
// Sends the synchronised values that changed since the last send; `now` skips the send interval.
void SendSyncUpdates(bool now = false);
// The server's timers: hello deadlines and the log summaries that are due.
void ServerTick();
double Now();
bool RealTimeSession();
// The frame hook; created on first use.
void EnsureSystem();
// Transport events.
void ServerConnected(int id);
void ServerDisconnected(int id, std::uint32_t reason);
ServerConnection& AddLocalConnection();
void RemoveLocalConnection();
void ClientConnected();
void ClientDisconnected(std::uint32_t reason);

}  // namespace netdetail

}  // namespace engine

#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkWriter.h"

template <class Handle, class Bad>
void engine::netdetail::ForEachMessage(std::span<const std::uint8_t> packet, Handle handle, Bad bad) {
    NetworkReader frames(packet);
    while (!frames.AtEnd()) {
        if (frames.remaining() < NetworkWriter::kHeaderBytes) {
            bad("a packet that ends inside a message header");
            return;
        }
        const std::uint16_t length = frames.ReadUInt16();
        const std::uint16_t type = frames.ReadUInt16();
        if (length > NetworkWriter::kMaxMessageBytes) {
            bad("a message of " + std::to_string(length) + " bytes (at most " +
                std::to_string(NetworkWriter::kMaxMessageBytes) + ")");
            return;
        }
        if (frames.remaining() < length) {
            bad("a truncated message (type " + std::to_string(type) + ", " + std::to_string(length) + " bytes said, " +
                std::to_string(frames.remaining()) + " there)");
            return;
        }
        if (!handle(type, frames.ReadBytes(length))) return;
    }
}
