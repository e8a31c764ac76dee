// The ENet transports: one reliable, ordered channel (0) over UDP. ENet's types stay in this file.
#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

#include "engine/core/Debug.h"
#include "engine/net/Transport.h"

namespace engine {

namespace {

// When a peer counts as lost. ENet resends an unacknowledged reliable packet with a doubling wait and
// gives up on the peer once one packet's wait has grown past its limits; under heavy loss (a fifth of
// the packets each way, 100 ms and more of delay) one packet in a few thousand needs that many tries, so
// ENet's own limits are set far out (kTimeout*) and a peer is instead lost when nothing at all has come
// from it for kSilenceMs: ENet pings an idle peer every half second, so a live peer is heard many times a
// second even through such loss, and a dead one is noticed after about 10 s. A connection attempt that
// has no answer within kSilenceMs fails the same way.
constexpr enet_uint32 kTimeoutLimit = 1024;
constexpr enet_uint32 kTimeoutMinimumMs = 120000;
constexpr enet_uint32 kTimeoutMaximumMs = 300000;
constexpr enet_uint32 kSilenceMs = 10000;
// ENet doubles a reliable packet's resend wait at each try and never stops doubling; at a fifth lost
// each way, a packet that needs five tries would hold everything behind it on the ordered channel for
// a quarter of a minute. The wait is capped at kMaxResendWaitMs (or twice the round trip, when that is
// longer), so such a packet is tried again every second and the channel moves on within a few seconds.
constexpr enet_uint32 kMaxResendWaitMs = 1000;
// Largest packet accepted from a peer, and the most a peer may have waiting in reassembly; both far
// above what this layer sends, and far below ENet's defaults (32 MB).
constexpr std::size_t kMaxPacketBytes = 256 * 1024;
constexpr std::size_t kMaxWaitingBytes = 1024 * 1024;
// How long stopping waits for peers to acknowledge their disconnection: the last packets (a battle's
// result) go out first, and on a lossy network they and the goodbye may need several tries, up to a
// second apart (kMaxResendWaitMs). On a sound network the wait is one round trip.
constexpr auto kGoodbyeWait = std::chrono::milliseconds(8000);

// Milliseconds from `then` to `now` on ENet's wrapping clock (0 when `then` is the later).
enet_uint32 Elapsed(enet_uint32 now, enet_uint32 then) {
    const enet_uint32 d = now - then;
    return d > 0x80000000u ? 0 : d;
}

bool InitEnet() {
    static const bool ok = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

std::string AddressText(const ENetAddress& a) {
    char ip[64] = "?";
    enet_address_get_host_ip(&a, ip, sizeof ip);
    return std::string(ip) + ":" + std::to_string(a.port);
}

// Applies kMaxResendWaitMs to every reliable packet in flight (ENetOutgoingCommand of enet.h).
void CapResendWaits(ENetHost* host) {
    if (!host) return;
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        ENetPeer& peer = host->peers[i];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED) continue;
        const enet_uint32 cap = std::max(kMaxResendWaitMs, 2 * peer.roundTripTime + 4 * peer.roundTripTimeVariance);
        for (ENetListIterator it = enet_list_begin(&peer.sentReliableCommands);
             it != enet_list_end(&peer.sentReliableCommands); it = enet_list_next(it)) {
            auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
            if (command->roundTripTimeout > cap) command->roundTripTimeout = cap;
        }
    }
}

void Configure(ENetHost* host) {
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxWaitingBytes;
}

// Accumulates ENet's 32-bit counters into 64 bits.
struct Counters {
    TransportStats stats;
    void Take(ENetHost* host) {
        if (!host) return;
        stats.bytesSent += host->totalSentData;
        stats.bytesReceived += host->totalReceivedData;
        stats.packetsSent += host->totalSentPackets;
        stats.packetsReceived += host->totalReceivedPackets;
        host->totalSentData = host->totalReceivedData = 0;
        host->totalSentPackets = host->totalReceivedPackets = 0;
    }
};

ENetPacket* MakePacket(std::span<const std::uint8_t> bytes) {
    return enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
}

void SendOn(ENetPeer* peer, std::span<const std::uint8_t> bytes) {
    ENetPacket* packet = MakePacket(bytes);
    if (packet && enet_peer_send(peer, 0, packet) < 0) enet_packet_destroy(packet);
}

// Services `host` until `done` holds or the goodbye wait is over.
template <class Done>
void WaitForGoodbyes(ENetHost* host, Done done) {
    const auto until = std::chrono::steady_clock::now() + kGoodbyeWait;
    ENetEvent e;
    while (!done() && std::chrono::steady_clock::now() < until) {
        CapResendWaits(host);
        int r = enet_host_service(host, &e, 10);
        if (r > 0 && e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
        if (r > 0 && e.type == ENET_EVENT_TYPE_DISCONNECT) e.peer->data = nullptr;
        if (r < 0) break;
    }
}

class EnetServer final : public ServerTransport {
public:
    ~EnetServer() override { Stop(DisconnectReason::Stopped); }

    bool Listen(std::uint16_t port, int maxPeers, std::string& error) override {
        if (!InitEnet()) {
            error = "ENet could not start";
            return false;
        }
        ENetAddress address;
        address.host = ENET_HOST_ANY;
        address.port = port;
        _host = enet_host_create(&address, static_cast<std::size_t>(maxPeers), 1, 0, 0);
        if (!_host) {
            error = "cannot open UDP port " + std::to_string(port) + " (in use, or not allowed)";
            return false;
        }
        Configure(_host);
        return true;
    }

    void Send(int connection, std::span<const std::uint8_t> packet) override {
        if (ENetPeer* peer = Find(connection)) SendOn(peer, packet);
    }

    void Disconnect(int connection, DisconnectReason reason) override {
        ENetPeer* peer = Find(connection);
        if (!peer) return;
        _peers.erase(connection);
        peer->data = nullptr;  // its own Disconnected event is not reported
        // A misbehaving peer's place is freed at once (a flood of reconnections must not fill the table
        // with peers waiting for a goodbye); everyone else is told after what was queued for them.
        if (reason == DisconnectReason::Misbehaving)
            enet_peer_disconnect_now(peer, static_cast<enet_uint32>(reason));
        else
            enet_peer_disconnect_later(peer, static_cast<enet_uint32>(reason));
        enet_host_flush(_host);
    }

    void Poll(std::vector<TransportEvent>& out, int waitMs) override {
        if (!_host) return;
        ENetEvent e;
        enet_uint32 wait = waitMs > 0 ? static_cast<enet_uint32>(waitMs) : 0;
        while (enet_host_service(_host, &e, wait) > 0) {
            wait = 0;
            switch (e.type) {
                case ENET_EVENT_TYPE_CONNECT: {
                    const int id = _next++;
                    e.peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
                    enet_peer_timeout(e.peer, kTimeoutLimit, kTimeoutMinimumMs, kTimeoutMaximumMs);
                    _peers[id] = e.peer;
                    out.push_back({TransportEvent::Type::Connected, id, {}, 0});
                    break;
                }
                case ENET_EVENT_TYPE_RECEIVE: {
                    const int id = IdOf(e.peer);
                    if (id > 0)
                        out.push_back({TransportEvent::Type::Data, id,
                                       std::vector<std::uint8_t>(e.packet->data, e.packet->data + e.packet->dataLength),
                                       0});
                    enet_packet_destroy(e.packet);
                    break;
                }
                case ENET_EVENT_TYPE_DISCONNECT: {
                    const int id = IdOf(e.peer);
                    e.peer->data = nullptr;
                    if (id > 0) {
                        _peers.erase(id);
                        out.push_back({TransportEvent::Type::Disconnected, id, {}, e.data});
                    }
                    break;
                }
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
        CapResendWaits(_host);
        for (auto it = _peers.begin(); it != _peers.end();) {
            ENetPeer* peer = it->second;
            if (peer->state == ENET_PEER_STATE_CONNECTED &&
                Elapsed(_host->serviceTime, peer->lastReceiveTime) > kSilenceMs) {
                out.push_back({TransportEvent::Type::Disconnected, it->first, {}, 0});
                peer->data = nullptr;
                enet_peer_reset(peer);
                it = _peers.erase(it);
            } else {
                ++it;
            }
        }
        _counters.Take(_host);
    }

    void Flush() override {
        if (_host) enet_host_flush(_host);
        _counters.Take(_host);
    }

    void Stop(DisconnectReason reason) override {
        if (!_host) return;
        for (auto& [id, peer] : _peers) enet_peer_disconnect_later(peer, static_cast<enet_uint32>(reason));
        enet_host_flush(_host);
        WaitForGoodbyes(_host, [this] {
            for (std::size_t i = 0; i < _host->peerCount; ++i)
                if (_host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) return false;
            return true;
        });
        _peers.clear();
        _counters.Take(_host);
        enet_host_destroy(_host);
        _host = nullptr;
    }

    std::string Describe(int connection) const override {
        auto it = _peers.find(connection);
        return it == _peers.end() ? "gone" : AddressText(it->second->address);
    }

    TransportStats Stats() const override { return _counters.stats; }
    bool RealTime() const override { return true; }

private:
    static int IdOf(ENetPeer* peer) { return static_cast<int>(reinterpret_cast<std::intptr_t>(peer->data)); }
    ENetPeer* Find(int connection) const {
        auto it = _peers.find(connection);
        return it == _peers.end() ? nullptr : it->second;
    }

    ENetHost* _host = nullptr;
    std::map<int, ENetPeer*> _peers;
    int _next = 1;
    Counters _counters;
};

class EnetClient final : public ClientTransport {
public:
    ~EnetClient() override { Disconnect(DisconnectReason::Left); }

    bool Connect(const std::string& host, std::uint16_t port, std::string& error) override {
        if (!InitEnet()) {
            error = "ENet could not start";
            return false;
        }
        const std::string ip = ResolveHost(host, error);
        ENetAddress address;
        if (ip.empty()) return false;
        if (enet_address_set_host_ip(&address, ip.c_str()) != 0) {
            error = "cannot read the address '" + ip + "'";
            return false;
        }
        address.port = port;
        _host = enet_host_create(nullptr, 1, 1, 0, 0);
        if (!_host) {
            error = "cannot open a UDP socket";
            return false;
        }
        Configure(_host);
        _peer = enet_host_connect(_host, &address, 1, 0);
        if (!_peer) {
            error = "cannot start connecting";
            enet_host_destroy(_host);
            _host = nullptr;
            return false;
        }
        enet_peer_timeout(_peer, kTimeoutLimit, kTimeoutMinimumMs, kTimeoutMaximumMs);
        _connectStarted = enet_time_get();
        return true;
    }

    void Send(std::span<const std::uint8_t> packet) override {
        if (_peer && _connected) SendOn(_peer, packet);
    }

    void Disconnect(DisconnectReason reason) override {
        if (!_host) return;
        if (_peer && _connected) {
            enet_peer_disconnect_later(_peer, static_cast<enet_uint32>(reason));
            enet_host_flush(_host);
            WaitForGoodbyes(_host, [this] { return _peer->state == ENET_PEER_STATE_DISCONNECTED; });
        }
        _counters.Take(_host);
        enet_host_destroy(_host);
        _host = nullptr;
        _peer = nullptr;
        _connected = false;
    }

    void Poll(std::vector<TransportEvent>& out, int waitMs) override {
        if (!_host) return;
        ENetEvent e;
        enet_uint32 wait = waitMs > 0 ? static_cast<enet_uint32>(waitMs) : 0;
        while (_host && enet_host_service(_host, &e, wait) > 0) {
            wait = 0;
            switch (e.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    _connected = true;
                    out.push_back({TransportEvent::Type::Connected, 0, {}, 0});
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    out.push_back({TransportEvent::Type::Data, 0,
                                   std::vector<std::uint8_t>(e.packet->data, e.packet->data + e.packet->dataLength),
                                   0});
                    enet_packet_destroy(e.packet);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    _connected = false;
                    out.push_back({TransportEvent::Type::Disconnected, 0, {}, e.data});
                    _counters.Take(_host);
                    enet_host_destroy(_host);
                    _host = nullptr;
                    _peer = nullptr;
                    return;
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
        CapResendWaits(_host);
        if (_host && _peer) {
            const bool silent = _connected ? Elapsed(_host->serviceTime, _peer->lastReceiveTime) > kSilenceMs
                                           : Elapsed(enet_time_get(), _connectStarted) > kSilenceMs;
            if (silent) {
                _connected = false;
                out.push_back({TransportEvent::Type::Disconnected, 0, {}, 0});
                enet_peer_reset(_peer);
                _counters.Take(_host);
                enet_host_destroy(_host);
                _host = nullptr;
                _peer = nullptr;
                return;
            }
        }
        _counters.Take(_host);
    }

    void Flush() override {
        if (_host) enet_host_flush(_host);
        _counters.Take(_host);
    }

    TransportStats Stats() const override { return _counters.stats; }
    bool RealTime() const override { return true; }

private:
    ENetHost* _host = nullptr;
    ENetPeer* _peer = nullptr;
    bool _connected = false;
    enet_uint32 _connectStarted = 0;
    Counters _counters;
};

}  // namespace

std::unique_ptr<ServerTransport> MakeEnetServerTransport() { return std::make_unique<EnetServer>(); }
std::unique_ptr<ClientTransport> MakeEnetClientTransport() { return std::make_unique<EnetClient>(); }

}  // namespace engine
