#pragma once
// Shared set-up of the multiplayer suites: a clean world, two registered templates (a player and a unit,
// each with a NetworkIdentity and the test behaviour Probe), and helpers that run frames.
//
// A server and a remote client can run in this one process over a MemoryHub: the server's objects and
// the client's copies then live side by side in the world, told apart by their identities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/Module.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkHash.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkPrefabs.h"
#include "engine/net/NetworkReader.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkSystem.h"
#include "engine/net/NetworkWriter.h"

namespace kestrune_test {

using namespace engine;

// A networked test class: a synchronised int (dirty bit 1), a command that sets it and a client call that
// records what it was told.
class Probe : public NetworkBehaviour {
public:
    static constexpr int kCmdSet = NetworkCallId("Probe:Cmd:CmdSet");
    static constexpr int kRpcSay = NetworkCallId("Probe:Rpc:RpcSay");

    int value = 0;
    int commands = 0;
    std::vector<std::string> heard;
    bool startedLocal = false;

    static void RegisterCalls() {
        RegisterCommandDelegate(typeid(Probe), kCmdSet, &InvokeCmdSet, "CmdSet");
        RegisterRpcDelegate(typeid(Probe), kRpcSay, &InvokeRpcSay, "RpcSay");
        NetworkClasses::Register("Probe", 0);
    }

    void SetValue(int v) {
        if (v != value) SetDirtyBit(1);
        value = v;
    }

    void CallCmdSet(int v) {
        NetworkWriter w;
        w.StartMessage(MsgType::Command);
        w.WritePackedInt32(kCmdSet);
        w.WriteNetworkId(netId());
        w.WritePackedInt32(v);
        SendCommandInternal(w, 0, "CmdSet");
    }
    static void InvokeCmdSet(NetworkBehaviour* b, NetworkReader& r) {
        const int v = r.ReadPackedInt32();
        if (!r.Complete()) return;
        auto* p = static_cast<Probe*>(b);
        ++p->commands;
        p->SetValue(v);
    }

    void CallRpcSay(const std::string& text) {
        NetworkWriter w;
        w.StartMessage(MsgType::Rpc);
        w.WritePackedInt32(kRpcSay);
        w.WriteNetworkId(netId());
        w.WriteString(text);
        SendRPCInternal(w, 0, "RpcSay");
    }
    static void InvokeRpcSay(NetworkBehaviour* b, NetworkReader& r) {
        std::string text = r.ReadString();
        if (!r.Complete()) return;
        static_cast<Probe*>(b)->heard.push_back(std::move(text));
    }

    bool OnSerialize(NetworkWriter& w, bool initialState) override {
        if (initialState) {
            w.WritePackedInt32(value);
            return true;
        }
        w.WritePackedUInt32(syncVarDirtyBits());
        if (syncVarDirtyBits() & 1) w.WritePackedInt32(value);
        return syncVarDirtyBits() != 0;
    }
    void OnDeserialize(NetworkReader& r, bool initialState) override {
        if (initialState) {
            const int v = r.ReadPackedInt32();
            if (r.ok()) value = v;
            return;
        }
        const std::uint32_t mask = r.ReadPackedUInt32();
        if (mask & 1) {
            const int v = r.ReadPackedInt32();
            if (r.ok()) value = v;
        }
    }
    void OnStartLocalPlayer() override { startedLocal = true; }
};

class NetTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNetModule();
        Registry::Register<Probe>("Probe");
        Probe::RegisterCalls();
        World::Get().Reset();
        SceneManager::ResetState();
        NetworkPrefabs::Clear();
        playerTemplate = MakeTemplate("Player");
        unitTemplate = MakeTemplate("Unit");
        NetworkPrefabs::Register(playerTemplate);
        NetworkPrefabs::Register(unitTemplate);
        NetworkSettings::SetSendInterval(0.1f);
        hub = MemoryHub::Create();
        NetworkServer::onAddPlayer = [this](int connection) {
            const Vector3 at(connection == 0 ? -10.0f : 10.0f, 0.0f, 0.0f);
            GameObject* p = Instantiate(playerTemplate, at, Quaternion::identity);
            NetworkServer::AddPlayerForConnection(connection, p);
        };
    }
    void TearDown() override {
        NetworkServer::SetClock({});
        NetworkServer::Shutdown();
        NetworkClient::Disconnect();
        NetworkServer::onAddPlayer = {};
        NetworkServer::onDisconnect = {};
        World::Get().Reset();
        NetworkPrefabs::Clear();
    }

    GameObject* MakeTemplate(const std::string& name) {
        GameObject* t = GameObject::Create(name, templates);
        t->AddComponent<NetworkIdentity>();
        t->AddComponent<Probe>();
        return t;
    }

    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }

    // A server with no client of its own (so a remote client can run in this process too).
    void StartServer() { ASSERT_TRUE(NetworkServer::Listen(hub->MakeServer(), 7777, 2)); }

    // A host (server + its own client and player) on the hub.
    void StartHost() {
        ASSERT_TRUE(NetworkServer::Listen(hub->MakeServer(), 7777, 2));
        ASSERT_TRUE(NetworkClient::ConnectLocal());
        NetworkServer::onAddPlayer(NetworkServer::kLocalConnectionId);
    }

    // A unit spawned by the server, optionally with authority given to a connection.
    GameObject* SpawnUnit(int authority = -1, Vector3 at = Vector3::zero) {
        GameObject* u = Instantiate(unitTemplate, at, Quaternion::identity);
        if (authority >= 0)
            NetworkServer::SpawnWithClientAuthority(u, authority);
        else
            NetworkServer::Spawn(u);
        return u;
    }

    static Probe* ProbeOf(GameObject* go) { return go ? go->GetComponent<Probe>() : nullptr; }
    static NetworkIdentity* IdOf(GameObject* go) { return go ? go->GetComponent<NetworkIdentity>() : nullptr; }

    // The client's copy of a server object (nullptr when it has none).
    static GameObject* CopyOf(GameObject* original) {
        NetworkIdentity* copy = NetworkClient::FindLocalObject(IdOf(original)->netId());
        return copy ? copy->gameObject() : nullptr;
    }

    // The hello a client of this build sends.
    static std::vector<std::uint8_t> Hello() {
        NetworkWriter w;
        w.StartMessage(MsgType::Hello);
        w.WritePackedUInt32(NetworkServer::kProtocolVersion);
        w.WritePackedUInt32(NetworkClasses::Digest());
        w.FinishMessage();
        return w.data();
    }

    ObjectStore templates;
    GameObject* playerTemplate = nullptr;
    GameObject* unitTemplate = nullptr;
    std::shared_ptr<MemoryHub> hub;
};

}  // namespace kestrune_test
