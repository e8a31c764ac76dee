#pragma once
// MemoryHub: transports that hand packets over inside this process, for tests, fuzzing and benchmarks.
// A hub joins connections; each has a queue towards the server and one towards the client. A server end
// (MakeServer) reads every queue towards the server; a client end (MakeClient) owns one connection, made
// when it connects. Where an end is missing the test plays that side with the hub's own calls:
//   ConnectPeer, SendToServer, TakeToClient    a client without a client end (the server end sees it)
//   SendToClient, TakeToServer                 a server without a server end
// Packets keep their order; Poll delivers what was queued before it. Nothing crosses a real network, so
// frames are not paced to real time.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/net/Transport.h"

namespace engine {

class MemoryHub : public std::enable_shared_from_this<MemoryHub> {
public:
    using Packet = std::vector<std::uint8_t>;

    static std::shared_ptr<MemoryHub> Create() { return std::shared_ptr<MemoryHub>(new MemoryHub()); }

    std::unique_ptr<ServerTransport> MakeServer();
    std::unique_ptr<ClientTransport> MakeClient();

    // A new connection whose client the test plays. The server end sees it at its next Poll.
    int ConnectPeer();
    void SendToServer(int connection, Packet packet);
    void SendToClient(int connection, Packet packet);
    // Packets queued towards that side and not yet read by an end.
    std::vector<Packet> TakeToServer(int connection);
    std::vector<Packet> TakeToClient(int connection);
    // Ends a connection from outside; both ends see Disconnected with `reason`.
    void Drop(int connection, DisconnectReason reason = DisconnectReason::None);
    bool IsOpen(int connection) const;
    // The newest connection (a client end's, once it has connected).
    int lastConnection() const { return _next - 1; }

private:
    friend class MemoryServer;
    friend class MemoryClient;
    MemoryHub() = default;

    struct Link {
        std::deque<Packet> toServer, toClient;
        bool open = true;
        bool serverSawConnect = false;
        bool clientSawConnect = false;
        bool serverSawClose = false;
        bool clientSawClose = false;
        std::uint32_t reason = 0;
        bool serverClosed = false;  // the server end closed it: no event for the server end
        bool clientClosed = false;
    };
    int NewLink();
    Link* Find(int connection);

    std::map<int, Link> _links;
    int _next = 1;
    bool _serverListening = false;
};

}  // namespace engine
