#pragma once
// A UDP relay on the loopback interface that makes the network between two peers bad on purpose: it
// listens on 127.0.0.1 at a port of its own choosing (port()), and forwards every datagram a client sends
// to the host at 127.0.0.1:hostPort, and the host's answers back, each one dropped with probability
// `loss` and otherwise held for a delay drawn uniformly from delay ± jitter. Packets held for different
// delays overtake one another, so the relay reorders too. The draws come from a generator seeded with
// `seed`, so one seed gives one pattern of loss for the same traffic.
//
// It runs on a thread of its own and stops by itself after `maxSeconds` or `maxPackets` datagrams, or when
// it is destroyed. Each client address gets a socket of its own towards the host, so the host sees one
// peer per client, as it would without the relay.
#include <netinet/in.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace kestrune_test {

struct RelaySettings {
    double loss = 0.0;        // 0 … 1, each way
    double delayMs = 0.0;     // mean one-way delay
    double jitterMs = 0.0;    // the delay is uniform in delay ± jitter
    double maxSeconds = 180;  // the relay stops after this long
    std::uint64_t maxPackets = 4'000'000;
    std::uint32_t seed = 1;
};

struct RelayStats {
    std::uint64_t toHostPackets = 0, toHostBytes = 0, toHostDropped = 0;
    std::uint64_t toClientPackets = 0, toClientBytes = 0, toClientDropped = 0;
};

class LossyRelay {
public:
    LossyRelay(std::uint16_t hostPort, const RelaySettings& settings);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    std::uint16_t port() const { return _port; }  // 0 when the relay could not start
    bool running() const { return _running; }
    RelayStats stats() const;  // what was forwarded (bytes as the UDP payload) and dropped

private:
    struct Held {
        double due = 0;  // seconds since the start
        int socket = -1;
        sockaddr_in to{};
        std::vector<std::uint8_t> bytes;
        bool toHost = false;
    };
    void Loop();
    void Receive(int socket, bool fromClient);
    void SendDue(double now);
    int UpstreamFor(const sockaddr_in& client);
    double Now() const;

    RelaySettings _settings;
    sockaddr_in _host{};
    int _front = -1;
    std::uint16_t _port = 0;
    std::map<std::uint64_t, int> _upstream;      // client address → socket towards the host
    std::map<int, sockaddr_in> _clientOfSocket;  // upstream socket → its client
    std::vector<Held> _held;
    std::mt19937 _random;
    std::uint64_t _packets = 0;
    RelayStats _stats;
    mutable std::mutex _statsMutex;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _running{false};
    double _start = 0;
    std::thread _thread;
};

}  // namespace kestrune_test
