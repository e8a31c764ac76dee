#pragma once
// NetworkManager: the scene's side of the multiplayer layer, one per networked scene. It registers the
// player template and the spawnable templates (NetworkPrefabs: the player template is number 0, then
// spawnPrefabs in order; every peer runs the same content, so the numbers agree), starts and stops the
// host or the client, and makes each connection's player object.
//
//   StartHost    a server on networkPort plus this peer's own client; its player object comes at once
//   StartClient  joins networkAddress:networkPort
//   StopHost / StopClient / StopAll
//
// Player objects are copies of playerPrefab, each at one of startPositions (the template's own rotation):
// a new connection takes the first position no other connection holds (the host's own client comes first
// and takes the first). Without positions every player starts at the origin.
//
// A start asked for before the scene's manager exists (the command line's --host and --join, or the
// connection panel after a finished session, which reloads the scene first) is carried out by the next
// manager's Start. Destroying the manager (a scene change) stops whatever runs.
//
// Content: "playerPrefab", "spawnPrefabs", "networkAddress", "networkPort", "maxConnections" (remote
// clients at once), "sendInterval" (seconds between updates of synchronised values), "startPositions".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/Transport.h"

namespace engine {

class GameObject;

class NetworkManager : public Component {
public:
    enum class StartMode { None, Host, Client };

    Ref<GameObject> playerPrefab;
    std::vector<Ref<GameObject>> spawnPrefabs;
    std::string networkAddress = "127.0.0.1";
    int networkPort = 7777;
    int maxConnections = 1;
    float sendInterval = 0.1f;
    std::vector<Vector3> startPositions;

    static NetworkManager* singleton();

    bool StartHost();
    bool StartClient();
    // The same over another transport (tests, benchmarks).
    bool StartHost(std::unique_ptr<ServerTransport> transport);
    bool StartClient(std::unique_ptr<ClientTransport> transport);
    void StopHost();
    void StopClient();
    void StopAll();
    bool isNetworkActive() const;
    // Whether a host or a client has run in this scene since it was loaded (then a new start reloads it).
    bool sessionEnded() const { return _sessionRan && !isNetworkActive(); }

    // Asks the manager of the current or next scene to start. `address` and `port` replace the manager's
    // own when set (empty, 0).
    static void RequestStart(StartMode mode, std::string address = {}, int port = 0);
    static StartMode pendingStart();
    // Reloads the active scene, then starts (the connection panel's buttons after a finished session).
    void RestartWith(StartMode mode);

    // "Hosting on port 7777", "Connecting to ...", ... for the connection panel; lastError() when the last
    // attempt failed or a session ended.
    std::string StatusText() const;
    std::string lastError() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<NetworkManager>& c);

private:
    void RegisterTemplates();
    void OnServerAddPlayer(int connectionId);
    bool StartPending();

    bool _sessionRan = false;
};

}  // namespace engine
