#pragma once
// NetworkClient: the client side of the multiplayer layer (one per process).
//
// A remote client connects to a server by address and port (ENet), says hello, then receives the spawned
// objects and its own player object: each spawn makes a copy of the registered template (NetworkPrefabs)
// at the sent position with its synchronised values whole; later updates, client calls and destructions
// follow in order. The host's local client (ConnectLocal) shares the server's objects and only handles
// client calls, from a queue (NetworkBehaviour.h).
//
// What the server sends is untrusted too: a message that does not read, of an unknown type, with an
// unknown call id or template, for an object that does not exist, or a spawn at a position beyond
// kMaxCoordinate is dropped with one warning; too many drops end the connection (NetworkServer's rule).
// A destruction of an object that is already gone here (an effect that ended itself) is not a fault.
//
// When the connection ends (the host stopped or left, or Disconnect), every copy is destroyed except this
// peer's own player object, which stays as a plain local object and keeps isLocalPlayer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/NetworkServer.h"
#include "engine/net/Transport.h"

namespace engine {

class GameObject;
class NetworkIdentity;

class NetworkClient {
public:
    NetworkClient() = delete;

    static constexpr float kMaxCoordinate = 100000.0f;

    enum class State { Off, Connecting, Connected };

    // A client runs on this peer: connecting, connected, or the host's local client.
    static bool active();
    static bool isConnected();  // connected to a remote server, or the host's local client
    static bool isLocalClient();
    static State state();
    // "127.0.0.1:7777" of the server, "local" for the host's own client.
    static const std::string& serverAddress();
    // Why the last attempt or connection ended ("" while none has).
    static const std::string& lastError();

    // Starts connecting to a server (ENet). False (logged) when the attempt cannot start.
    static bool Connect(const std::string& host, std::uint16_t port);
    static bool Connect(std::unique_ptr<ClientTransport> transport, const std::string& host, std::uint16_t port);
    // The host's own client; needs a running server.
    static bool ConnectLocal();
    static void Disconnect();

    static NetworkIdentity* FindLocalObject(std::uint32_t netId);
    static GameObject* localPlayer();

    // Called when the connection is up, and when it has ended (after the copies were destroyed).
    static inline std::function<void()> onConnect;
    static inline std::function<void()> onDisconnect;

    // Handles one packet from the server as if it had just arrived (fuzzing and benchmarks).
    static void HandlePacket(std::span<const std::uint8_t> packet);
    static const NetworkCounters& counters();
    // The hello a client of this build sends first (protocol version and NetworkClasses::Digest): the
    // host lets it in only with the same (tests, fuzzing and benchmarks play a client with it).
    static std::vector<std::uint8_t> HelloMessage();
    static TransportStats transportStats();
};

}  // namespace engine
