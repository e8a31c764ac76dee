#pragma once
// NetworkIdentity: marks an object tree as networked. The server gives it a network id, the same on every
// peer, when it spawns the object (NetworkServer::Spawn); clients then make their copy from the same
// registered template (NetworkPrefabs). The identity sits on the root of a template; its NetworkBehaviour
// components (on the root only) are the object's networked classes.
//
// What a peer knows of an object:
//   isServer       the object is on the server (the host): it is the original
//   isClient       a client runs on this peer and holds the object (on the host: its own client)
//   isLocalPlayer  the object is the player object of this peer's own client
//   hasAuthority   this peer may send server commands for it: on a client its player object and the
//                  objects spawned with authority to its connection; on the server every object
//   connectionToClient (server) the connection with authority over it, or -1
//
// Destroying a spawned object on the server destroys its copies on the clients: the identity tells the
// clients when it is destroyed (at the end of the frame), whoever destroyed it.
// Content: "assetId" is written by NetworkPrefabs::Register on the template (copies carry it); content
// leaves it alone.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class NetworkIdentity : public Component {
public:
    int assetId = -1;

    std::uint32_t netId() const { return _state.netId; }
    bool isServer() const { return _state.isServer; }
    bool isClient() const { return _state.isClient; }
    bool isLocalPlayer() const { return _state.isLocalPlayer; }
    bool hasAuthority() const { return _state.hasAuthority; }
    int connectionToClient() const { return _state.connectionToClient; }
    // Whether the object is a connection's player object (on a client: its own).
    bool isPlayer() const { return _state.isPlayer; }

    // The local object of that network id: in the server's table where a server runs, else in the
    // client's. nullptr for 0 and unknown ids.
    static NetworkIdentity* Find(std::uint32_t netId);

    void OnDestroy() override;

    static void Reflect(ClassBuilder<NetworkIdentity>& c);

    // Written by the layer only (engine/net).
    struct State {
        std::uint32_t netId = 0;
        bool isServer = false;
        bool isClient = false;
        bool isLocalPlayer = false;
        bool hasAuthority = false;
        bool isPlayer = false;
        int connectionToClient = -1;
    };

private:
    friend struct NetworkIdentityAccess;
    State _state;
};

struct NetworkIdentityAccess {
    static NetworkIdentity::State& Of(NetworkIdentity* identity) { return identity->_state; }
};

}  // namespace engine
