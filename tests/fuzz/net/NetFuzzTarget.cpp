// libFuzzer target: everything a peer of the networked battle receives from the other one. The first
// byte of an input picks the peer, the rest is one packet as it would arrive:
//   even: the host, from its remote client's connection (hello, server commands, anything else)
//   odd:  a client, from its host (spawns, updates, client calls, destructions, anything else)
// Each input starts from the same small battle, built in this process without a scene: both player
// objects from the real player template, and on each side a knight, and the client's knight and archer
// (network ids 1 host player, 2 client player, 3 host's knight, 4 client's knight, 5 client's archer).
// One frame handles the packet (and runs everything it spawned or changed, at time scale 1); then
// everything is taken down again.
#include "NetFuzzTarget.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkPrefabs.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkWriter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Game.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/CharacterMultiplayer.h"

namespace kestrune::netfuzz {

using engine::GameObject;
using engine::Vector3;

namespace {

// In the order of the networked scene's NetworkManager (scenes/Multiplayer.json), so that the numbers
// of the templates are those a real peer sends.
const char* const kTemplates[] = {
    "Multiplayer/Player",          "Multiplayer/Units/Knight",  "Multiplayer/Units/Archer",
    "Multiplayer/Units/Cavalry",   "Multiplayer/Units/Giant",   "Multiplayer/Arrow",
    "Multiplayer/Effects/NewUnit", "Multiplayer/Effects/Death", "Multiplayer/Effects/BombExplosion"};

void Frame() { engine::World::Get().Frame(1.0f / 60.0f); }

GameObject* Make(int assetId, const Vector3& at) {
    GameObject* prototype = engine::NetworkPrefabs::Find(assetId);
    return engine::Instantiate(prototype, at, prototype->transform()->rotation());
}

void AddTags(GameObject* owner, GameObject* unit, bool player1) {
    auto* d = owner->GetComponent<CharacterManagerMultiplayer>();
    if (player1)
        d->CallRpcAddTags(unit, CharacterMultiplayer::kPlayer1Unit, CharacterMultiplayer::kPlayer2Unit,
                          CharacterMultiplayer::kPlayer2Castle, engine::Color::red);
    else
        d->CallRpcAddTags(unit, CharacterMultiplayer::kPlayer2Unit, CharacterMultiplayer::kPlayer1Unit,
                          CharacterMultiplayer::kPlayer1Castle, engine::Color::blue);
}

void Spawn(Bytes& out, std::uint32_t netId, std::uint32_t assetId, const Vector3& at, std::uint8_t flags,
           std::size_t behaviours) {
    engine::NetworkWriter w;
    w.StartMessage(engine::MsgType::ObjectSpawn);
    w.WriteNetworkId(netId);
    w.WritePackedUInt32(assetId);
    w.WriteVector3(at);
    w.WriteQuaternion(engine::Quaternion::identity);
    w.WriteByte(flags);
    // A unit's CharacterMultiplayer sends its whole state (as a unit that has been told nothing yet); the
    // other classes send nothing.
    static const Bytes unitState = [] {
        CharacterMultiplayer blank;
        engine::NetworkWriter state;
        blank.OnSerialize(state, true);
        return state.data();
    }();
    for (std::size_t i = 0; i < behaviours; ++i) {
        const bool unit = assetId != 0 && i == 0;
        w.WritePackedUInt32(unit ? static_cast<std::uint32_t>(unitState.size()) : 0u);
        if (unit) w.WriteBytes(unitState);
    }
    w.FinishMessage();
    out.insert(out.end(), w.data().begin(), w.data().end());
}

void AddTagsRpc(Bytes& out, std::uint32_t netId, int callId, const std::string& a, const std::string& b,
                const std::string& c, std::uint32_t unit, const engine::Color& color) {
    engine::NetworkWriter w;
    w.StartMessage(engine::MsgType::Rpc);
    w.WritePackedInt32(callId);
    w.WriteNetworkId(netId);
    w.WriteNetworkId(unit);
    w.WriteString(a);
    w.WriteString(b);
    w.WriteString(c);
    w.WriteColor(color);
    w.FinishMessage();
    out.insert(out.end(), w.data().begin(), w.data().end());
}

struct State {
    std::shared_ptr<engine::MemoryHub> hub;
    int connection = 0;
};
State& S() {
    static State s;
    return s;
}

}  // namespace

void Initialize(bool quiet) {
    static bool done = false;
    if (done) return;
    done = true;
    if (quiet) engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    engine::app::RegisterEngineModules();
    RegisterGameClasses();
    engine::InstallContent(KESTRUNE_CONTENT_DIR);  // the build list names the layers and tags
    engine::PlayerPrefs::OpenInMemory();
}

void StartHost() {
    State& s = S();
    engine::World::Get().Reset();
    engine::NetworkPrefabs::Clear();
    for (const char* path : kTemplates) engine::NetworkPrefabs::Register(engine::ResourceStore::LoadTemplate(path));
    s.hub = engine::MemoryHub::Create();
    engine::NetworkServer::Listen(s.hub->MakeServer(), 7777, 1);
    engine::NetworkClient::ConnectLocal();
    engine::NetworkServer::onAddPlayer = [](int connection) {
        engine::NetworkServer::AddPlayerForConnection(connection,
                                                      Make(0, Vector3(connection == 0 ? -45.0f : 45.0f, 0, 0)));
    };
    engine::NetworkServer::onAddPlayer(engine::NetworkServer::kLocalConnectionId);
    s.connection = s.hub->ConnectPeer();
    s.hub->SendToServer(s.connection, engine::NetworkClient::HelloMessage());
    Frame();
    GameObject* host = engine::NetworkServer::FindLocalObject(1)->gameObject();
    GameObject* client = engine::NetworkServer::FindLocalObject(2)->gameObject();
    GameObject* knight = Make(1, Vector3(-20, 0, 0));
    engine::NetworkServer::SpawnWithClientAuthority(knight, 0);
    AddTags(host, knight, true);
    for (int asset : {1, 2}) {
        GameObject* unit = Make(asset, Vector3(20, 0, asset * 3.0f));
        engine::NetworkServer::SpawnWithClientAuthority(unit, s.connection);
        AddTags(client, unit, false);
    }
    engine::Time::timeScale = 1.0f;
    s.hub->TakeToClient(s.connection);
}

void StartClient() {
    State& s = S();
    engine::World::Get().Reset();
    engine::NetworkPrefabs::Clear();
    for (const char* path : kTemplates) engine::NetworkPrefabs::Register(engine::ResourceStore::LoadTemplate(path));
    s.hub = engine::MemoryHub::Create();
    engine::NetworkClient::Connect(s.hub->MakeClient(), "fuzz", 7777);
    s.connection = s.hub->lastConnection();
    Bytes prelude;
    Spawn(prelude, 1, 0, Vector3(-45, 0, 0), 0, 2);
    Spawn(prelude, 2, 0, Vector3(45, 0, 0), 3, 2);
    Spawn(prelude, 3, 1, Vector3(-20, 0, 0), 0, 1);
    Spawn(prelude, 4, 1, Vector3(20, 0, 3), 1, 1);
    Spawn(prelude, 5, 2, Vector3(20, 0, 6), 1, 2);
    AddTagsRpc(prelude, 1, CharacterManagerMultiplayer::kRpcAddTags, CharacterMultiplayer::kPlayer1Unit,
               CharacterMultiplayer::kPlayer2Unit, CharacterMultiplayer::kPlayer2Castle, 3, engine::Color::red);
    for (std::uint32_t unit : {4u, 5u})
        AddTagsRpc(prelude, 2, CharacterManagerMultiplayer::kRpcAddTags, CharacterMultiplayer::kPlayer2Unit,
                   CharacterMultiplayer::kPlayer1Unit, CharacterMultiplayer::kPlayer1Castle, unit, engine::Color::blue);
    s.hub->SendToClient(s.connection, prelude);
    Frame();  // connected, then the prelude
    engine::Time::timeScale = 1.0f;
    s.hub->TakeToServer(s.connection);
}

void Deliver(bool toClient, std::span<const std::uint8_t> packet) {
    State& s = S();
    Bytes bytes(packet.begin(), packet.end());
    if (toClient)
        s.hub->SendToClient(s.connection, std::move(bytes));
    else
        s.hub->SendToServer(s.connection, std::move(bytes));
    Frame();
}

std::vector<Bytes> TakeFromHost() { return S().hub->TakeToClient(S().connection); }
std::vector<Bytes> TakeFromClient() { return S().hub->TakeToServer(S().connection); }

void Stop() {
    engine::NetworkServer::Shutdown();
    engine::NetworkClient::Disconnect();
    engine::NetworkServer::onAddPlayer = {};
    engine::World::Get().Reset();
    engine::Time::timeScale = 1.0f;
    S().hub.reset();
}

void RunOne(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const bool toClient = (data[0] & 1) != 0;
    if (toClient)
        StartClient();
    else
        StartHost();
    Deliver(toClient, std::span<const std::uint8_t>(data + 1, size - 1));
    Stop();
}

}  // namespace kestrune::netfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrune::netfuzz::Initialize(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrune::netfuzz::Initialize(true);
    kestrune::netfuzz::RunOne(data, size);
    return 0;
}
