/*
 * Both ends and the hub's test calls work on one shared map of links, and each link carries two
 * packet queues and a set of flags. Sending appends to a queue and polling moves packets out as
 * events, so nothing reaches the other side until that side polls. Closing a link clears its open
 * flag and leaves queued packets in place; the flags record which end has reported the opening and
 * the close, so each is reported once. Links stay in the map after closing, so a late lookup still
 * finds its reason and its last packets.
 */
#include "engine/net/MemoryTransport.h"

#include <string>

namespace engine {

// Holds the hub by shared pointer, so the links outlive the caller's own handle to the hub for as
// long as an end exists.
class MemoryServer final : public ServerTransport {
public:
    explicit MemoryServer(std::shared_ptr<MemoryHub> hub) : _hub(std::move(hub)) {}
    // Does nothing when the server never listened or has been stopped already, because Stop
    // returns early then.
    ~MemoryServer() override { Stop(DisconnectReason::Stopped); }

    bool Listen(std::uint16_t, int, std::string&) override {
        _hub->_serverListening = _listening = true;
        return true;
    }

    void Send(int connection, std::span<const std::uint8_t> packet) override {
        MemoryHub::Link* link = _hub->Find(connection);
        if (!link || !link->open) return;
        link->toClient.emplace_back(packet.begin(), packet.end());
        _stats.bytesSent += packet.size();
        ++_stats.packetsSent;
    }

    void Disconnect(int connection, DisconnectReason reason) override {
        MemoryHub::Link* link = _hub->Find(connection);
        // A link that is closed already keeps its first reason; a second close from either end
        // changes nothing.
        if (!link || !link->open) return;
        link->open = false;
        link->serverClosed = true;
        link->reason = static_cast<std::uint32_t>(reason);
    }

    // Reports, for each link, the opening, then its data, then the close. A peer that connects,
    // sends two packets and is dropped between two polls therefore gives Connected, Data, Data,
    // Disconnected in one call.
    void Poll(std::vector<TransportEvent>& out, int) override {
        if (!_listening) return;
        for (auto& [id, link] : _hub->_links) {
            if (!link.serverSawConnect) {
                link.serverSawConnect = true;
                // The server closed this link before it ever polled it, so it reports neither the
                // opening nor the packets.
                if (link.serverClosed) continue;
                out.push_back({TransportEvent::Type::Connected, id, {}, 0});
            }
            while (!link.toServer.empty() && !link.serverClosed) {
                // The size is counted before the move below empties the queued packet.
                _stats.bytesReceived += link.toServer.front().size();
                ++_stats.packetsReceived;
                out.push_back({TransportEvent::Type::Data, id, std::move(link.toServer.front()), 0});
                link.toServer.pop_front();
            }
            if (!link.open && !link.serverSawClose && !link.serverClosed) {
                link.serverSawClose = true;
                out.push_back({TransportEvent::Type::Disconnected, id, {}, link.reason});
            }
        }
    }

    void Flush() override {}

    void Stop(DisconnectReason reason) override {
        if (!_listening) return;
        // Disconnect only changes flags inside the links and leaves the map's entries alone, so
        // calling it during this loop is valid. It must run for the clients to be told the reason
        // at their next Poll.
        for (auto& [id, link] : _hub->_links) Disconnect(id, reason);
        _hub->_serverListening = _listening = false;
    }

    std::string Describe(int connection) const override { return "memory:" + std::to_string(connection); }
    TransportStats Stats() const override { return _stats; }
    bool RealTime() const override { return false; }

private:
    std::shared_ptr<MemoryHub> _hub;
    bool _listening = false;
    TransportStats _stats;
};

class MemoryClient final : public ClientTransport {
public:
    explicit MemoryClient(std::shared_ptr<MemoryHub> hub) : _hub(std::move(hub)) {}
    ~MemoryClient() override { Disconnect(DisconnectReason::Left); }

    bool Connect(const std::string&, std::uint16_t, std::string&) override {
        // Ids start at 1, so the initial 0 matches no link and Send, Poll and Disconnect do
        // nothing before this call. The Connected event follows at the first Poll.
        _connection = _hub->NewLink();
        return true;
    }

    void Send(std::span<const std::uint8_t> packet) override {
        MemoryHub::Link* link = _hub->Find(_connection);
        if (!link || !link->open) return;
        link->toServer.emplace_back(packet.begin(), packet.end());
        _stats.bytesSent += packet.size();
        ++_stats.packetsSent;
    }

    void Disconnect(DisconnectReason reason) override {
        MemoryHub::Link* link = _hub->Find(_connection);
        if (!link || !link->open) return;
        link->open = false;
        link->clientClosed = true;
        link->reason = static_cast<std::uint32_t>(reason);
    }

    void Poll(std::vector<TransportEvent>& out, int) override {
        MemoryHub::Link* link = _hub->Find(_connection);
        // After its own Disconnect the client gets no more events, not even for packets queued
        // earlier. A close by the server or by Drop does not stop here: the queue is drained first
        // and Disconnected comes last.
        if (!link || link->clientClosed) return;
        if (!link->clientSawConnect) {
            link->clientSawConnect = true;
            out.push_back({TransportEvent::Type::Connected, 0, {}, 0});
        }
        while (!link->toClient.empty()) {
            _stats.bytesReceived += link->toClient.front().size();
            ++_stats.packetsReceived;
            out.push_back({TransportEvent::Type::Data, 0, std::move(link->toClient.front()), 0});
            link->toClient.pop_front();
        }
        if (!link->open && !link->clientSawClose) {
            link->clientSawClose = true;
            out.push_back({TransportEvent::Type::Disconnected, 0, {}, link->reason});
        }
    }

    void Flush() override {}
    TransportStats Stats() const override { return _stats; }
    bool RealTime() const override { return false; }

private:
    std::shared_ptr<MemoryHub> _hub;
    int _connection = 0;
    TransportStats _stats;
};

// shared_from_this needs a hub that a shared_ptr already owns, which Create ensures.
std::unique_ptr<ServerTransport> MemoryHub::MakeServer() { return std::make_unique<MemoryServer>(shared_from_this()); }
std::unique_ptr<ClientTransport> MemoryHub::MakeClient() { return std::make_unique<MemoryClient>(shared_from_this()); }

// Ids count upwards and are not reused, so an old id cannot come to mean a newer connection.
int MemoryHub::NewLink() {
    const int id = _next++;
    _links[id] = Link{};
    return id;
}

// The pointer stays valid while other links are added, since a std::map does not move its
// elements.
MemoryHub::Link* MemoryHub::Find(int connection) {
    auto it = _links.find(connection);
    return it == _links.end() ? nullptr : &it->second;
}

int MemoryHub::ConnectPeer() {
    const int id = NewLink();
    // No client end will poll this link, so its opening counts as seen from the start.
    _links[id].clientSawConnect = true;
    return id;
}

void MemoryHub::SendToServer(int connection, Packet packet) {
    if (Link* link = Find(connection); link && link->open) link->toServer.push_back(std::move(packet));
}

void MemoryHub::SendToClient(int connection, Packet packet) {
    if (Link* link = Find(connection); link && link->open) link->toClient.push_back(std::move(packet));
}

// Works on a closed link too, so a test can read what was sent before the close. The packets are
// moved out, and clear then removes the emptied entries; an unknown id gives an empty list.
std::vector<MemoryHub::Packet> MemoryHub::TakeToServer(int connection) {
    std::vector<Packet> out;
    if (Link* link = Find(connection)) {
        out.assign(std::make_move_iterator(link->toServer.begin()), std::make_move_iterator(link->toServer.end()));
        link->toServer.clear();
    }
    return out;
}

std::vector<MemoryHub::Packet> MemoryHub::TakeToClient(int connection) {
    std::vector<Packet> out;
    if (Link* link = Find(connection)) {
        out.assign(std::make_move_iterator(link->toClient.begin()), std::make_move_iterator(link->toClient.end()));
        link->toClient.clear();
    }
    return out;
}

// Sets neither serverClosed nor clientClosed, which is why both ends still report the close.
void MemoryHub::Drop(int connection, DisconnectReason reason) {
    if (Link* link = Find(connection); link && link->open) {
        link->open = false;
        link->reason = static_cast<std::uint32_t>(reason);
    }
}

bool MemoryHub::IsOpen(int connection) const {
    auto it = _links.find(connection);
    return it != _links.end() && it->second.open;
}

}  // namespace engine
