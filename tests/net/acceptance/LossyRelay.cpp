/*
 * Carries UDP packets between clients and a host on the loopback address, losing some and holding
 * the rest for a random delay. Clients send to one front socket, and each client address gets an
 * upstream socket of its own, so the host sees separate peers and its replies can be led back. One
 * thread does all the forwarding: it receives into a held list and sends what has fallen due. The
 * statistics are shared with the caller under a mutex.
 */
#include "LossyRelay.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace kestrune_test {

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A UDP socket bound to 127.0.0.1 on a port the system picks; -1 when it cannot be made.
int BoundSocket() {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    const sockaddr_in a = Loopback(0);
    if (bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        return -1;
    }
    return s;
}

std::uint64_t KeyOf(const sockaddr_in& a) { return (static_cast<std::uint64_t>(a.sin_addr.s_addr) << 16) | a.sin_port; }

}  // namespace

LossyRelay::LossyRelay(std::uint16_t hostPort, const RelaySettings& settings)
    : _settings(settings), _host(Loopback(hostPort)), _random(settings.seed) {
    _front = BoundSocket();
    if (_front < 0) return;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(_front, reinterpret_cast<sockaddr*>(&bound), &length);
    _port = ntohs(bound.sin_port);
    // Now() subtracts _start, so from here on it counts from the relay's start. It has to be set
    // before the thread runs, because Loop() measures maxSeconds with it.
    _start = Now();
    _running = true;
    _thread = std::thread([this] { Loop(); });
}

LossyRelay::~LossyRelay() {
    // The thread must have ended before the sockets it uses are closed. It notices the flag soon,
    // as its poll waits 5 ms at most; packets still held are discarded.
    _stop = true;
    if (_thread.joinable()) _thread.join();
    for (auto& [key, s] : _upstream) close(s);
    if (_front >= 0) close(_front);
}

RelayStats LossyRelay::stats() const {
    std::lock_guard<std::mutex> lock(_statsMutex);
    return _stats;
}

double LossyRelay::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() - _start;
}

int LossyRelay::UpstreamFor(const sockaddr_in& client) {
    auto it = _upstream.find(KeyOf(client));
    if (it != _upstream.end()) return it->second;
    const int s = BoundSocket();
    if (s < 0) return -1;
    // Both maps are filled together: one finds the socket for a client's packets, the other the
    // client for the host's replies. After a failure neither is, so the client's next packet tries
    // again.
    _upstream[KeyOf(client)] = s;
    _clientOfSocket[s] = client;
    return s;
}

void LossyRelay::Receive(int socket, bool fromClient) {
    std::uint8_t buffer[65536];
    for (int n = 0; n < 256; ++n) {  // what is waiting now, a bounded batch at a time
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got = recvfrom(socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        // The sockets do not block, so a negative result is also the normal end, when nothing more
        // is waiting.
        if (got < 0) return;
        ++_packets;
        Held h;
        h.toHost = fromClient;
        if (fromClient) {
            h.socket = UpstreamFor(from);
            h.to = _host;
        } else {
            h.socket = _front;
            h.to = _clientOfSocket[socket];
        }
        if (h.socket < 0) continue;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const bool dropped = unit(_random) < _settings.loss;
        // With 100 ± 30 ms a draw of 0 gives 70 ms and 0.5 gives 100; the floor of 0 matters when
        // the jitter exceeds the delay. It is drawn even for a dropped packet, so each one uses
        // the same two draws of the seeded sequence.
        const double delay = std::max(0.0, _settings.delayMs + (unit(_random) * 2.0 - 1.0) * _settings.jitterMs);
        {
            std::lock_guard<std::mutex> lock(_statsMutex);
            (fromClient ? _stats.toHostDropped : _stats.toClientDropped) += dropped ? 1 : 0;
        }
        if (dropped) continue;
        h.due = Now() + delay / 1000.0;
        h.bytes.assign(buffer, buffer + got);
        _held.push_back(std::move(h));
    }
}

void LossyRelay::SendDue(double now) {
    // Sent in the order they fall due, not the order they came in.
    std::stable_sort(_held.begin(), _held.end(), [](const Held& a, const Held& b) { return a.due < b.due; });
    // After the sort the due packets form the front of the list, so the loop can stop at the first
    // later one and a single erase removes them.
    std::size_t sent = 0;
    for (; sent < _held.size() && _held[sent].due <= now; ++sent) {
        const Held& h = _held[sent];
        sendto(h.socket, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to), sizeof h.to);
        std::lock_guard<std::mutex> lock(_statsMutex);
        if (h.toHost) {
            ++_stats.toHostPackets;
            _stats.toHostBytes += h.bytes.size();
        } else {
            ++_stats.toClientPackets;
            _stats.toClientBytes += h.bytes.size();
        }
    }
    _held.erase(_held.begin(), _held.begin() + static_cast<std::ptrdiff_t>(sent));
}

void LossyRelay::Loop() {
    while (!_stop && Now() < _settings.maxSeconds && _packets < _settings.maxPackets) {
        std::vector<pollfd> fds{{_front, POLLIN, 0}};
        // Built anew each round, since Receive() may add an upstream socket.
        for (auto& [key, s] : _upstream) fds.push_back({s, POLLIN, 0});
        double wait = 0.005;
        // Sleeps no longer than until the earliest held packet is due; an overdue one makes the
        // wait 0.
        for (const Held& h : _held) wait = std::min(wait, std::max(0.0, h.due - Now()));
        const int ready = poll(fds.data(), fds.size(), static_cast<int>(wait * 1000.0));
        if (ready > 0)
            for (const pollfd& p : fds)
                if (p.revents & POLLIN) Receive(p.fd, p.fd == _front);
        // Runs even when nothing arrived, because held packets fall due without new traffic.
        SendDue(Now());
    }
    _running = false;
}

}  // namespace kestrune_test
