#pragma once
// The multiplayer layer's state, shared by NetworkServer, NetworkClient, NetworkBehaviour and the frame
// hook (NetworkSystem). Internal to engine/net.
#include <cstdint>
#include <deque>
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
    double at = 0.0;  // seconds on the steady clock at the last strike
    // Adds one; returns the new count.
    double Add();
};

struct ServerConnection {
    int id = 0;
    std::string address;
    bool local = false;
    bool ready = false;
    Ref<GameObject> player;
    std::vector<std::uint8_t> outbox;  // messages batched into the next packet
    Strikes strikes;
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
void SendSyncUpdates();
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
