/*
 * Drives the multiplayer layer from the frame loop, with everything kept in the one object that
 * Net() returns. Poll turns transport events into server and client handler calls. Outgoing
 * messages collect in per-connection outboxes until Flush hands them to the transports, so
 * SendSyncUpdates has to run before Flush for its values to leave in the same frame. The host's
 * own client has no transport traffic here: its calls travel through localQueue and are handled by
 * DrainLocalQueue.
 */
#include "engine/net/NetworkSystem.h"

#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkState.h"

namespace engine {

NetworkState& Net() {
    static NetworkState state;
    return state;
}

namespace {

constexpr int kOrder = -800;  // after input (-1000) and the event system (-900)
// A batch is sent as soon as it is this long, so that packets stay a sensible size.
constexpr std::size_t kFlushBytes = 32 * 1024;
// The most client calls one drain hands over (a call whose body makes the same call again would
// otherwise never end).
constexpr int kMaxDrain = 1 << 20;

using Clock = std::chrono::steady_clock;

class NetworkSystem final : public Subsystem {
public:
    // Registers itself with the World, so constructing the static in EnsureSystem is all it takes
    // to join the frame, and repeated calls add nothing.
    NetworkSystem() { World::Get().AddSubsystem(this, kOrder); }

    void BeginFrame() override {
        Pace();
        netdetail::Poll(0);
        netdetail::DrainLocalQueue();
    }

    void Draw() override { netdetail::DrainLocalQueue(); }

    void EndFrame() override {
        netdetail::SendSyncUpdates();
        netdetail::Flush();
    }

private:
    // Holds the frame back until the last one's start plus the game time step. With _last at
    // 10.000 s, a step of 0.016 and 10.004 now, 12 ms remain, waited in polls of at most 5 ms. The
    // first frame never waits, since _last is not set yet.
    void Pace() {
        const Clock::time_point now = Clock::now();
        if (netdetail::RealTimeSession() && _started) {
            const auto target = _last + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(Time::unscaledDeltaTime));
            // Wait in the transports, so that packets arriving meanwhile are handled at once.
            while (Clock::now() < target) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(target - Clock::now()).count();
                // The count is cut to whole milliseconds, so the final fraction of one reads as 0
                // and is spent yielding.
                if (left <= 0) {
                    std::this_thread::yield();
                    continue;
                }
                netdetail::Poll(static_cast<int>(std::min<long long>(left, 5)));
            }
        }
        _started = true;
        // Measured after the wait, so a frame that ran long is not made up for by shortening later
        // ones.
        _last = std::max(now, Clock::now());
    }

    bool _started = false;
    Clock::time_point _last;
};

void HandleServerEvents(std::vector<TransportEvent>& events) {
    for (TransportEvent& e : events) {
        // Checked before each event, because handling an earlier one may have stopped the server;
        // the rest of the batch is then left unhandled.
        if (!Net().serverActive) return;
        switch (e.type) {
            case TransportEvent::Type::Connected:
                netdetail::ServerConnected(e.connection);
                break;
            case TransportEvent::Type::Data:
                NetworkServer::HandlePacket(e.connection, e.data);
                break;
            case TransportEvent::Type::Disconnected:
                netdetail::ServerDisconnected(e.connection, e.reason);
                break;
        }
    }
}

void HandleClientEvents(std::vector<TransportEvent>& events) {
    for (TransportEvent& e : events) {
        if (!NetworkClient::active() || Net().clientLocal) return;
        switch (e.type) {
            case TransportEvent::Type::Connected:
                netdetail::ClientConnected();
                break;
            case TransportEvent::Type::Data:
                NetworkClient::HandlePacket(e.data);
                break;
            case TransportEvent::Type::Disconnected:
                netdetail::ClientDisconnected(e.reason);
                break;
        }
    }
}

}  // namespace

// Negative values and NaN both fail the comparison and become 0, which sends on every call.
void NetworkSettings::SetSendInterval(float seconds) { Net().sendInterval = seconds > 0.0f ? seconds : 0.0f; }
float NetworkSettings::sendInterval() { return Net().sendInterval; }

namespace netdetail {

void EnsureSystem() { static NetworkSystem system; }

bool RealTimeSession() {
    NetworkState& net = Net();
    return (net.serverTransport && net.serverTransport->RealTime()) ||
           (net.clientTransport && net.clientTransport->RealTime());
}

void AppendTo(std::vector<std::uint8_t>& outbox, std::span<const std::uint8_t> message) {
    outbox.insert(outbox.end(), message.begin(), message.end());
}

void Poll(int waitMs) {
    NetworkState& net = Net();
    std::vector<TransportEvent> events;
    if (net.serverTransport) {
        net.serverTransport->Poll(events, waitMs);
        // The server's poll has used up the wait; with both transports present the client's must
        // not wait a second time.
        waitMs = 0;
        HandleServerEvents(events);
        events.clear();
        ServerTick();
    }
    if (net.clientTransport) {
        net.clientTransport->Poll(events, waitMs);
        HandleClientEvents(events);
    }
    // Replies made while handling go out at once, not a frame later.
    for (auto& [id, c] : net.connections)
        if (!c.local && c.outbox.size() >= kFlushBytes) Flush();
}

void Flush() {
    NetworkState& net = Net();
    if (net.serverTransport) {
        for (auto& [id, c] : net.connections) {
            if (c.local || c.outbox.empty()) continue;
            net.serverTransport->Send(id, c.outbox);
            c.outbox.clear();
        }
        net.serverTransport->Flush();
    }
    if (net.clientTransport) {
        if (!net.clientOutbox.empty()) {
            net.clientTransport->Send(net.clientOutbox);
            net.clientOutbox.clear();
        }
        net.clientTransport->Flush();
    }
}

// Calls queued by a handler join the back of the queue and run in this same drain. Whatever is
// left at kMaxDrain stays queued for the next one.
void DrainLocalQueue() {
    NetworkState& net = Net();
    for (int n = 0; n < kMaxDrain && !net.localQueue.empty() && net.clientLocal; ++n) {
        // Taken off the queue before it is handled, so a handler that queues or drains again
        // cannot meet the same message twice.
        std::vector<std::uint8_t> message = std::move(net.localQueue.front());
        net.localQueue.pop_front();
        ForEachMessage(
            message,
            [](std::uint16_t type, std::span<const std::uint8_t> content) {
                HandleClientMessage(type, content, true);
                return true;
            },
            [](const std::string& what) { Debug::LogErrorf("net: the host's own client call was {}", what); });
    }
}

void SendSyncUpdates(bool immediately) {
    NetworkState& net = Net();
    if (!net.serverActive) return;
    const double now = Time::realtimeSinceStartup;
    // With an interval of 0.1 and a last send at 5.00, a call at 5.06 returns and one at 5.20
    // sends. A clock that reads earlier than the last send also sends, otherwise updates would
    // stall until it caught up.
    if (!immediately && net.lastSync >= 0.0 && now - net.lastSync < net.sendInterval && now >= net.lastSync) return;
    net.lastSync = now;
    bool anyRemote = false;
    for (auto& [id, c] : net.connections) anyRemote = anyRemote || (!c.local && c.ready);
    for (auto& [netId, ref] : net.serverObjects) {
        NetworkIdentity* identity = ref.get();
        if (!identity) continue;
        auto behaviours = identity->gameObject()->GetComponents<NetworkBehaviour>();
        bool dirty = false;
        for (NetworkBehaviour* b : behaviours) dirty = dirty || b->syncVarDirtyBits() != 0;
        if (!dirty) continue;
        if (anyRemote) {
            NetworkWriter w;
            w.StartMessage(MsgType::UpdateVars);
            w.WriteNetworkId(netId);
            bool changed = false;
            for (NetworkBehaviour* b : behaviours) {
                NetworkWriter state;
                // OnSerialize stands left of the || so that it still runs once changed is true;
                // swapped, later dirty behaviours would be written as empty.
                if (b->syncVarDirtyBits() != 0) changed = b->OnSerialize(state, false) || changed;
                // Every behaviour gets a length, even a clean one, so position identifies it: with
                // only the second of three dirty and 4 bytes long, the lengths are 0, 4, 0.
                w.WritePackedUInt32(static_cast<std::uint32_t>(state.size()));
                w.WriteBytes(state.bytes());
            }
            if (changed && w.FinishMessage())
                for (auto& [id, c] : net.connections)
                    if (!c.local && c.ready) {
                        AppendTo(c.outbox, w.bytes());
                        ++net.serverCounters.messagesSent;
                    }
        }
        // Cleared even when no remote client is ready, so a change is offered once and not kept
        // for later joiners.
        for (NetworkBehaviour* b : behaviours) b->ClearAllDirtyBits();
    }
}

}  // namespace netdetail

}  // namespace engine
