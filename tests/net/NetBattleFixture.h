#pragma once
// The networked battle scene ("Multiplayer", the real content) in this process, over a MemoryHub:
//   HostBattle    this process hosts; the joining player is played by the test (hub calls): Join()
//                 connects it, says hello and lets the host make its player object.
//   ClientBattle  this process joins; the host is played by the test, which spawns the two player
//                 objects (and anything else) with the layer's own messages.
// Either way the test can read every packet the other side would get, and send it anything.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkWriter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "model/MobileMultiplayerState.h"
#include "net/ArcherMultiplayer.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/CharacterMultiplayer.h"
#include "net/GameManagerMultiplayer.h"
#include "net/MobileMultiplayer.h"

namespace kestrune::nettest {

using engine::GameObject;
using engine::Vector3;
using Bytes = std::vector<std::uint8_t>;

// One message as it travels: header fields and content.
struct Message {
    std::uint16_t length = 0;
    std::uint16_t type = 0;
    Bytes content;
    std::int32_t callId() const {
        engine::NetworkReader r(content);
        return r.ReadPackedInt32();
    }
};

inline std::vector<Message> Split(const std::vector<Bytes>& packets) {
    std::vector<Message> out;
    for (const Bytes& p : packets) {
        engine::NetworkReader r(p);
        while (!r.AtEnd() && r.ok()) {
            Message m;
            m.length = r.ReadUInt16();
            m.type = r.ReadUInt16();
            auto c = r.ReadBytes(m.length);
            m.content.assign(c.begin(), c.end());
            out.push_back(std::move(m));
        }
    }
    return out;
}

inline std::vector<Message> CallsWithId(const std::vector<Message>& all, std::int32_t id) {
    std::vector<Message> out;
    for (const Message& m : all)
        if ((m.type == engine::MsgType::Rpc || m.type == engine::MsgType::Command) && m.callId() == id)
            out.push_back(m);
    return out;
}

class NetBattle : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::InputState::Clear();
        engine::ScriptedInput::Clear();
        engine::PlayerPrefs::OpenInMemory();
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
        engine::Time::timeScale = 1.0f;
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        CharacterManagerMultiplayer::selectionMode = false;
        MobileMultiplayerState::camEnabled = true;
        MobileMultiplayerState::deployMode = false;
        MobileMultiplayerState::selectionModeMove = false;
        GameManagerMultiplayer::battleEnded = false;
        engine::SceneManager::LoadScene("Multiplayer");
        engine::World::Get().LoadPendingScene();
        manager = engine::NetworkManager::singleton();
        ASSERT_TRUE(manager);
        hub = engine::MemoryHub::Create();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::SceneManager::SetLoader({});
        engine::ResourceStore::Clear();
        engine::Time::timeScale = 1.0f;
        engine::PlayerPrefs::Close();
    }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(kDt);
    }
    static void Run(float seconds) { Frame(static_cast<int>(seconds / kDt + 0.5f)); }

    // This peer's own player object and its two classes.
    static GameObject* Own() { return engine::NetworkClient::localPlayer(); }
    static CharacterManagerMultiplayer* OwnDeployment() {
        return Own() ? Own()->GetComponent<CharacterManagerMultiplayer>() : nullptr;
    }
    static GameManagerMultiplayer* OwnManager() {
        return Own() ? Own()->GetComponent<GameManagerMultiplayer>() : nullptr;
    }
    // The other player's object here.
    static GameObject* Other() {
        for (GameManagerMultiplayer* m : engine::FindObjectsOfType<GameManagerMultiplayer>())
            if (!m->isLocalPlayer()) return m->gameObject();
        return nullptr;
    }
    static std::uint32_t IdOf(const GameObject* go) {
        const auto* id = go ? go->GetComponent<engine::NetworkIdentity>() : nullptr;
        return id ? id->netId() : 0u;
    }

    // Presses the left button where a world point is on screen (through the main camera).
    static void PressAt(const Vector3& world, int button = 0) {
        engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        const Vector3 s = camera->WorldToScreenPoint(world);
        engine::InputState::MoveMouse(s.x, s.y);
        engine::InputState::MouseDown(button);
        engine::InputState::MouseUp(button);
    }

    engine::NetworkManager* manager = nullptr;
    std::shared_ptr<engine::MemoryHub> hub;
};

class HostBattle : public NetBattle {
protected:
    void SetUp() override {
        NetBattle::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(manager->StartHost(hub->MakeServer()));
        Frame();
    }
    // The joining player, played by the test: connected, hello said, its player object made.
    void Join() {
        client = hub->ConnectPeer();
        hub->SendToServer(client, engine::NetworkClient::HelloMessage());
        Frame(2);
        ASSERT_TRUE(Other());
    }
    // What the joining player has been sent since the last call.
    std::vector<Message> Sent() { return Split(hub->TakeToClient(client)); }
    // A command from the joining player's object (or another of its objects).
    void Command(std::uint32_t netId, int callId, const std::function<void(engine::NetworkWriter&)>& args) {
        engine::NetworkWriter w;
        w.StartMessage(engine::MsgType::Command);
        w.WritePackedInt32(callId);
        w.WriteNetworkId(netId);
        if (args) args(w);
        w.FinishMessage();
        hub->SendToServer(client, w.data());
    }
    // A unit of a side, made and spawned as the deployment makes it.
    GameObject* SpawnUnit(const char* troopTemplate, const Vector3& at, bool player1) {
        GameObject* prototype = engine::ResourceStore::LoadTemplate(troopTemplate);
        GameObject* unit = engine::Instantiate(prototype, at, prototype->transform()->rotation());
        CharacterManagerMultiplayer* owner =
            player1 ? OwnDeployment() : Other()->GetComponent<CharacterManagerMultiplayer>();
        engine::NetworkServer::SpawnWithClientAuthority(unit, owner->connectionToClient());
        if (player1)
            owner->CallRpcAddTags(unit, CharacterMultiplayer::kPlayer1Unit, CharacterMultiplayer::kPlayer2Unit,
                                  CharacterMultiplayer::kPlayer2Castle, engine::Color::red);
        else
            owner->CallRpcAddTags(unit, CharacterMultiplayer::kPlayer2Unit, CharacterMultiplayer::kPlayer1Unit,
                                  CharacterMultiplayer::kPlayer1Castle, engine::Color::blue);
        return unit;
    }
    int client = 0;
};

class ClientBattle : public NetBattle {
protected:
    static constexpr std::uint32_t kHostPlayerId = 1;
    static constexpr std::uint32_t kOwnPlayerId = 2;

    void SetUp() override {
        NetBattle::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(manager->StartClient(hub->MakeClient()));
        Frame();
        connection = hub->lastConnection();
        hub->TakeToServer(connection);  // the hello
    }
    // The host's two player objects, as a host sends them: its own first, then this client's.
    void ArriveAsPlayer2() {
        SpawnFromHost(kHostPlayerId, 0, Vector3(-45, 0, 0), 0, {{}, {}});
        SpawnFromHost(kOwnPlayerId, 0, Vector3(45, 0, 0), 3, {{}, {}});
        Frame(2);
        ASSERT_TRUE(Own() && Other());
    }
    void SpawnFromHost(std::uint32_t netId, std::uint32_t assetId, const Vector3& at, std::uint8_t flags,
                       const std::vector<Bytes>& states) {
        engine::NetworkWriter w;
        w.StartMessage(engine::MsgType::ObjectSpawn);
        w.WriteNetworkId(netId);
        w.WritePackedUInt32(assetId);
        w.WriteVector3(at);
        w.WriteQuaternion(engine::Quaternion::identity);
        w.WriteByte(flags);
        for (const Bytes& s : states) {
            w.WritePackedUInt32(static_cast<std::uint32_t>(s.size()));
            w.WriteBytes(s);
        }
        w.FinishMessage();
        hub->SendToClient(connection, w.data());
    }
    // A unit's whole state as a host sends it with the spawn: nothing said yet, full lives.
    static Bytes BlankUnitState(float lives = 100.0f) {
        CharacterMultiplayer blank;
        blank.lives = lives;
        engine::NetworkWriter w;
        blank.OnSerialize(w, true);
        return w.data();
    }
    // A client call from the host to one of the objects.
    void Rpc(std::uint32_t netId, int callId, const std::function<void(engine::NetworkWriter&)>& args) {
        engine::NetworkWriter w;
        w.StartMessage(engine::MsgType::Rpc);
        w.WritePackedInt32(callId);
        w.WriteNetworkId(netId);
        if (args) args(w);
        w.FinishMessage();
        hub->SendToClient(connection, w.data());
    }
    std::vector<Message> Sent() { return Split(hub->TakeToServer(connection)); }
    int connection = 0;
};

}  // namespace kestrune::nettest
