#pragma once
// NetworkServer: the server side of the multiplayer layer (one per process). A host is a server plus its
// own local client in the same process (NetworkClient::ConnectLocal): the local client shares the
// server's objects and is connection 0; remote clients get connections 1, 2, ...
//
// A remote connection is ready once its client has said hello with the same protocol version and the
// same networked classes and templates (NetworkClasses::Digest); a client that differs is let go. Only
// ready connections count against maxConnections: a hello beyond the limit is turned away ("the host is
// full"), and a connection that has not said hello within kHelloSeconds is let go with one line, so a
// peer that connects and stays silent holds no player's place. Up to kMaxWaitingConnections more may be
// connected and waiting for their hello at once. A ready connection first receives every spawned object,
// in network-id order, then onAddPlayer asks for its player object (the NetworkManager makes it from its
// player template).
//
// Everything a remote client sends is untrusted. A message that is truncated, longer than
// NetworkWriter::kMaxMessageBytes, of a type clients do not send, with an unknown call id, for an object
// that does not exist or that the connection has no authority over, or whose arguments do not read
// (NetworkReader) is dropped, and no body runs. The first drop of a connection in each
// kLogIntervalSeconds is one warning naming the connection; the rest of the interval's drops make one
// summary line with their count. Each drop adds a strike to the connection's address (AddressRecord in
// NetworkState.h: strikes fade by one per second and outlive the connection); more than kMaxStrikes let
// the connection go and hold the address, with a hold that doubles on each offence.
// A command for an object that existed and is gone (a unit the host destroyed while the client's
// command was on its way) is no fault: it is ignored without a line or a strike.
//
// When a connection ends, its player object and every object it had authority over are destroyed (on
// every peer). Shutdown stops hosting: every spawned object is destroyed except this peer's own player
// object, which stays as a plain local object; remote clients are told the host stopped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Transport.h"

namespace engine {

class GameObject;
class NetworkIdentity;

struct NetworkConnectionInfo {
    int connectionId = -1;
    std::string address;  // "local" for the host's own client
    bool isLocal = false;
    bool isReady = false;
    GameObject* playerObject = nullptr;
    double strikes = 0.0;
};

struct NetworkCounters {
    std::uint64_t messagesReceived = 0;  // accepted and handled
    std::uint64_t messagesDropped = 0;
    std::uint64_t messagesStale = 0;  // commands for objects already destroyed, ignored
    std::uint64_t messagesSent = 0;
};

class NetworkServer {
public:
    NetworkServer() = delete;

    static constexpr int kLocalConnectionId = 0;
    static constexpr double kMaxStrikes = 20.0;
    static constexpr double kHelloSeconds = 5.0;
    static constexpr int kMaxWaitingConnections = 8;
    static constexpr double kLogIntervalSeconds = 5.0;
    static constexpr double kFirstHoldSeconds = 2.0;
    static constexpr double kMaxHoldSeconds = 120.0;
    // Bumped whenever the layer's own messages change.
    static constexpr std::uint32_t kProtocolVersion = 2;

    static bool active();
    // Starts a server on UDP `port` (ENet) for up to `maxConnections` remote clients at once. False, with
    // an error line and lastError(), when the port cannot be opened.
    static bool Listen(std::uint16_t port, int maxConnections);
    static bool Listen(std::unique_ptr<ServerTransport> transport, std::uint16_t port, int maxConnections);
    static void Shutdown();
    static const std::string& lastError();

    // Spawns an object made from a registered template (NetworkPrefabs) on every client; the server
    // keeps authority. False (logged) without a server, an identity or a registered template.
    static bool Spawn(GameObject* go);
    // The same, with authority given to that client connection.
    static bool SpawnWithClientAuthority(GameObject* go, int connectionId);
    // Destroys a spawned object here and on every client (at the end of the frame).
    static void Destroy(GameObject* go);
    // Makes `player` the player object of the connection and spawns it; on the host's own connection it
    // becomes the local player at once (OnStartLocalPlayer).
    static bool AddPlayerForConnection(int connectionId, GameObject* player);

    static NetworkIdentity* FindLocalObject(std::uint32_t netId);
    static std::vector<NetworkIdentity*> spawnedObjects();  // in network-id order
    static std::vector<NetworkConnectionInfo> connections();
    static void Disconnect(int connectionId, DisconnectReason reason = DisconnectReason::Left);

    // Called when a connection is ready and has no player object yet.
    static inline std::function<void(int connectionId)> onAddPlayer;
    // Called when a remote connection has ended (after its objects were destroyed).
    static inline std::function<void(int connectionId)> onDisconnect;

    // Handles one packet from a connection as if it had just arrived (fuzzing and benchmarks).
    static void HandlePacket(int connectionId, std::span<const std::uint8_t> packet);
    static const NetworkCounters& counters();
    // The clock (seconds) of hello deadlines, strikes, holds and log intervals; tests set their own, an
    // empty function restores the steady clock.
    static void SetClock(std::function<double()> clock);
    static TransportStats transportStats();
};

}  // namespace engine
