#pragma once
// Transports: how packets travel between peers. The multiplayer layer (NetworkServer, NetworkClient)
// speaks to these interfaces only. Two kinds exist:
//   ENet (MakeEnetServerTransport, MakeEnetClientTransport): UDP with one reliable, ordered channel;
//     the real network. A connection that stops answering is dropped within about 10 s; one that
//     answers at all is kept through heavy loss (EnetTransport.cpp).
//   memory (MemoryTransport.h): packets handed over inside this process, for tests, fuzzing and
//     benchmarks.
// Packets are delivered whole and in order, each one as sent. A transport reports events through Poll;
// nothing is called back from inside Send. Connection ids are positive and never reused by one server.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct TransportEvent {
    enum class Type { Connected, Data, Disconnected };
    Type type = Type::Data;
    int connection = 0;              // server side: the peer; client side: 0
    std::vector<std::uint8_t> data;  // Data
    std::uint32_t reason = 0;        // Disconnected: what the other side gave (DisconnectReason), or 0
};

// Why a peer was let go; sent with the disconnection so the other side can say so.
enum class DisconnectReason : std::uint32_t {
    None = 0,
    ServerFull = 1,
    Mismatch = 2,     // another protocol version or other networked classes and templates
    Misbehaving = 3,  // kept sending messages that had to be dropped
    Stopped = 4,      // the host stopped
    Left = 5,         // the client left
    Silent = 6,       // connected but said no hello in time
};
const char* DescribeDisconnectReason(std::uint32_t reason);

struct TransportStats {
    std::uint64_t bytesSent = 0;  // on the wire, the transport's own headers included
    std::uint64_t bytesReceived = 0;
    std::uint64_t packetsSent = 0;
    std::uint64_t packetsReceived = 0;
};

class ServerTransport {
public:
    virtual ~ServerTransport() = default;
    // Opens the port for up to `maxPeers` connections at once; false with `error` set when it cannot.
    virtual bool Listen(std::uint16_t port, int maxPeers, std::string& error) = 0;
    virtual void Send(int connection, std::span<const std::uint8_t> packet) = 0;
    // Ends a connection, telling the peer why; it is reported as Disconnected only if the peer was lost
    // before. A connection the server ends itself produces no event.
    virtual void Disconnect(int connection, DisconnectReason reason) = 0;
    // Appends what happened since the last call. Waits up to `waitMs` for a first event.
    virtual void Poll(std::vector<TransportEvent>& out, int waitMs) = 0;
    // Sends what Send queued.
    virtual void Flush() = 0;
    // Disconnects every peer (telling them `reason`) and closes the port.
    virtual void Stop(DisconnectReason reason) = 0;
    virtual std::string Describe(int connection) const = 0;  // "127.0.0.1:53211"
    virtual TransportStats Stats() const = 0;
    // Whether packets cross a real network (then frames are paced to real time, NetworkSystem.h).
    virtual bool RealTime() const = 0;
};

class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    // Starts connecting; Connected or Disconnected follows through Poll. False with `error` set when the
    // attempt cannot even start (a host name that does not resolve).
    virtual bool Connect(const std::string& host, std::uint16_t port, std::string& error) = 0;
    virtual void Send(std::span<const std::uint8_t> packet) = 0;
    virtual void Disconnect(DisconnectReason reason) = 0;
    virtual void Poll(std::vector<TransportEvent>& out, int waitMs) = 0;
    virtual void Flush() = 0;
    virtual TransportStats Stats() const = 0;
    virtual bool RealTime() const = 0;
};

// Host names: a numeric IPv4 address stands for itself; any other name goes to the resolver, by default
// the system's (getaddrinfo, IPv4). ResolveHost gives the numeric address, or "" with `error` set. Tests
// set a resolver of their own, so that no lookup leaves the machine; an empty one restores the system's.
using HostResolver = std::function<std::string(const std::string& host, std::string& error)>;
void SetHostResolver(HostResolver resolver);
std::string ResolveHost(const std::string& host, std::string& error);

std::unique_ptr<ServerTransport> MakeEnetServerTransport();
std::unique_ptr<ClientTransport> MakeEnetClientTransport();

}  // namespace engine
