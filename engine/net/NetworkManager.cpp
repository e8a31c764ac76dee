/*
 * Runs a scene's network session: it registers the templates on waking, carries out a requested
 * start, and stops everything on destruction. The request, the current manager and the slot table
 * are function-local statics, so they outlive any one manager and a request survives a scene
 * reload. On a host, the server's callbacks lead back here to give a joining connection its player
 * object and to free its slot when it leaves.
 */
#include "engine/net/NetworkManager.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkPrefabs.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkSystem.h"

namespace engine {

namespace {

struct Pending {
    NetworkManager::StartMode mode = NetworkManager::StartMode::None;
    std::string address;
    int port = 0;
};
Pending& PendingStart() {
    static Pending p;
    return p;
}

Ref<NetworkManager>& Singleton() {
    static Ref<NetworkManager> s;
    return s;
}

// Which start position each connection's player object holds.
std::map<int, int>& Slots() {
    static std::map<int, int> slots;
    return slots;
}

// Checked before the port is narrowed to 16 bits, where 70000 would silently become 4464.
bool ValidPort(int port) { return port >= 1 && port <= 65535; }

}  // namespace

void NetworkManager::Reflect(ClassBuilder<NetworkManager>& c) {
    // Content sets these fields by the quoted names, so renaming one breaks scenes that use it.
    c.Field("playerPrefab", &NetworkManager::playerPrefab)
        .Field("spawnPrefabs", &NetworkManager::spawnPrefabs)
        .Field("networkAddress", &NetworkManager::networkAddress)
        .Field("networkPort", &NetworkManager::networkPort)
        .Field("maxConnections", &NetworkManager::maxConnections)
        .Field("sendInterval", &NetworkManager::sendInterval)
        .Field("startPositions", &NetworkManager::startPositions);
    c.Method("StopHost", &NetworkManager::StopHost).Method("StopClient", &NetworkManager::StopClient);
}

NetworkManager* NetworkManager::singleton() { return Singleton().get(); }

void NetworkManager::Awake() {
    if (NetworkManager* other = Singleton().get(); other && other != this)
        Debug::LogWarningf("net: a second NetworkManager on '{}'; the one on '{}' is replaced", gameObject()->name,
                           other->gameObject()->name);
    Singleton() = this;
    // Done in Awake so that the templates are registered before Start can open a session.
    RegisterTemplates();
}

void NetworkManager::Start() { StartPending(); }

void NetworkManager::OnDestroy() {
    // A manager that was replaced is no longer the singleton and leaves here, so its destruction
    // cannot stop its successor's session.
    if (Singleton().get() != this) return;
    StopAll();
    // Cleared after StopAll, so that any disconnect reported during the shutdown still frees its
    // slot.
    NetworkServer::onAddPlayer = {};
    NetworkServer::onDisconnect = {};
    Singleton() = nullptr;
}

void NetworkManager::RegisterTemplates() {
    NetworkPrefabs::Clear();
    if (!playerPrefab) Debug::LogErrorf("net: the NetworkManager on '{}' has no player template", gameObject()->name);
    NetworkPrefabs::Register(playerPrefab.get());
    for (const auto& prefab : spawnPrefabs) {
        if (!prefab) {
            Debug::LogErrorf("net: the NetworkManager on '{}' lists a missing spawnable template", gameObject()->name);
            continue;
        }
        NetworkPrefabs::Register(prefab.get());
    }
    NetworkSettings::SetSendInterval(sendInterval);
}

bool NetworkManager::isNetworkActive() const { return NetworkServer::active() || NetworkClient::active(); }

bool NetworkManager::StartHost() { return StartHost(MakeEnetServerTransport()); }

bool NetworkManager::StartHost(std::unique_ptr<ServerTransport> transport) {
    // With a session already running nothing is started: the result is true if this peer hosts and
    // false if it is only a client.
    if (isNetworkActive()) return NetworkServer::active();
    if (!ValidPort(networkPort)) {
        Debug::LogErrorf("net: cannot host on port {}: ports run from 1 to 65535", networkPort);
        return false;
    }
    // The table is static and may still hold slots from an earlier session, which would push new
    // players off the first positions.
    Slots().clear();
    if (!NetworkServer::Listen(std::move(transport), static_cast<std::uint16_t>(networkPort), maxConnections))
        return false;
    // Set only once the server listens, so after a failed attempt sessionEnded() stays false and a
    // retry needs no scene reload.
    _sessionRan = true;
    Ref<NetworkManager> self(this);
    // The callback is static and can outlive this object, so it holds a Ref and checks it instead
    // of capturing `this`.
    NetworkServer::onAddPlayer = [self](int connectionId) {
        if (NetworkManager* m = self.get()) m->OnServerAddPlayer(connectionId);
    };
    NetworkServer::onDisconnect = [](int connectionId) { Slots().erase(connectionId); };
    NetworkClient::ConnectLocal();
    // The host's own player is made by a direct call while the table is empty, which gives it slot
    // 0.
    OnServerAddPlayer(NetworkServer::kLocalConnectionId);
    return true;
}

bool NetworkManager::StartClient() { return StartClient(MakeEnetClientTransport()); }

bool NetworkManager::StartClient(std::unique_ptr<ClientTransport> transport) {
    // True only for a plain client; on a running host the call returns false.
    if (isNetworkActive()) return NetworkClient::active() && !NetworkServer::active();
    if (!ValidPort(networkPort)) {
        Debug::LogErrorf("net: cannot join port {}: ports run from 1 to 65535", networkPort);
        return false;
    }
    // Success means the attempt has begun, not that the server has answered.
    if (!NetworkClient::Connect(std::move(transport), networkAddress, static_cast<std::uint16_t>(networkPort)))
        return false;
    _sessionRan = true;
    return true;
}

void NetworkManager::StopHost() { NetworkServer::Shutdown(); }

void NetworkManager::StopClient() {
    // The host's local client shares the server's objects, so stopping it ends the session for
    // everyone.
    if (NetworkServer::active())
        NetworkServer::Shutdown();
    else
        NetworkClient::Disconnect();
}

void NetworkManager::StopAll() {
    NetworkServer::Shutdown();
    NetworkClient::Disconnect();
}

void NetworkManager::OnServerAddPlayer(int connectionId) {
    GameObject* prototype = playerPrefab.get();
    if (!prototype) {
        Debug::LogErrorf("net: no player template; connection {} gets no player object", connectionId);
        return;
    }
    std::set<int> taken;
    // The connection's own entry is skipped, so a repeated call can give it the same slot again.
    for (auto& [id, slot] : Slots())
        if (id != connectionId) taken.insert(slot);
    // Takes the lowest free number: with slots 0 and 2 held, the next connection gets 1.
    int slot = 0;
    while (taken.count(slot)) ++slot;
    Slots()[connectionId] = slot;
    // Slot numbers may exceed the list and wrap around: with two positions, slot 2 starts at
    // position 0, the same place as slot 0.
    const Vector3 at =
        startPositions.empty() ? Vector3::zero : startPositions[static_cast<std::size_t>(slot) % startPositions.size()];
    GameObject* player = Instantiate(prototype, at, prototype->transform()->rotation());
    if (!player) return;
    // A refused player object belongs to no connection, so the copy is removed from the scene.
    if (!NetworkServer::AddPlayerForConnection(connectionId, player)) Destroy(player);
}

void NetworkManager::RequestStart(StartMode mode, std::string address, int port) {
    PendingStart() = {mode, std::move(address), port};
}

NetworkManager::StartMode NetworkManager::pendingStart() { return PendingStart().mode; }

bool NetworkManager::StartPending() {
    Pending p = PendingStart();
    if (p.mode == StartMode::None) return false;
    // Cleared before starting, so the request is used once even if the start fails, and a later
    // scene does not repeat it.
    PendingStart() = {};
    if (!p.address.empty()) networkAddress = p.address;
    if (p.port != 0) networkPort = p.port;
    return p.mode == StartMode::Host ? StartHost() : StartClient();
}

void NetworkManager::RestartWith(StartMode mode) {
    // Carries the current address and port along, because the reloaded scene's manager begins with
    // the values from its content.
    RequestStart(mode, networkAddress, networkPort);
    const Scene scene = SceneManager::GetActiveScene();
    // A scene with a negative build index can only be reloaded by name.
    if (scene.buildIndex >= 0)
        SceneManager::LoadScene(scene.buildIndex);
    else
        SceneManager::LoadScene(scene.name);
}

std::string NetworkManager::StatusText() const {
    // The server is asked first because a host also has a local client, which would otherwise be
    // reported as a connection.
    if (NetworkServer::active()) {
        int joined = 0;
        for (const NetworkConnectionInfo& c : NetworkServer::connections())
            if (!c.isLocal && c.isReady) ++joined;
        if (joined == 0) return fmt::format("Port {}: waiting for a player to join", networkPort);
        return fmt::format("Port {}: {} player{} joined", networkPort, joined, joined == 1 ? "" : "s");
    }
    switch (NetworkClient::state()) {
        case NetworkClient::State::Connecting:
            return "Connecting to " + NetworkClient::serverAddress() + "...";
        case NetworkClient::State::Connected:
            return "Connected to " + NetworkClient::serverAddress();
        case NetworkClient::State::Off:
            break;
    }
    return {};
}

std::string NetworkManager::lastError() const {
    // The client's error wins; the server's shows only while the client has none.
    if (!NetworkClient::lastError().empty()) return NetworkClient::lastError();
    return NetworkServer::lastError();
}

}  // namespace engine
