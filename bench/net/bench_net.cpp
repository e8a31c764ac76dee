// The multiplayer layer's costs.
//   BM_HostHandlesMessage: the host (the networked battle scene, two players) handles packets from its
//     client, each holding `batch` server commands of one kind; the figure is per message: reading the
//     header, finding the object and its handler, checking authority, reading the arguments and running
//     the body (and the host's own client calls it makes).
//   BM_WireBattle: a real host and a real client in two processes over ENet on the loopback interface,
//     headless, paced to real time; 100 units a side are placed once both are there, then the battle
//     runs; the counters are the bytes per second on the wire each way (ENet's own headers included)
//     while it runs, and the bytes of the placement itself.
//   BM_WireBattleLossy: the same battle (100 units a side) with the client behind LossyRelay (the test
//     tree's, in a process of its own): loss/ is the percentage of packets lost each way, with 100 ± 30 ms
//     of delay; the counters add the host's CPU time per frame (the whole host process, all threads).
// The client process is this program again: bench_net --client PORT SECONDS.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkManager.h"
#include "engine/net/NetworkServer.h"
#include "engine/net/NetworkWriter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Game.h"
#include "net/ArcherMultiplayer.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/CharacterMultiplayer.h"
#include "net/GameManagerMultiplayer.h"
#include "tests/engine/net/FreePort.h"
#include "tests/net/acceptance/LossyRelay.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Clock = std::chrono::steady_clock;

void Frame() { engine::World::Get().Frame(1.0f / 60.0f); }

void LoadBattleScene() {
    engine::World::Get().Reset();
    engine::SceneManager::ResetState();
    engine::PlayerPrefs::OpenInMemory();
    engine::app::RegisterEngineModules();
    kestrune::RegisterGameClasses();
    engine::InstallContent(KESTRUNE_CONTENT_DIR);
    engine::SceneManager::LoadScene("Multiplayer");
    engine::World::Get().LoadPendingScene();
}

void EndBattleScene() {
    engine::World::Get().Reset();
    engine::SceneManager::ResetState();
    engine::ResourceStore::Clear();
    engine::PlayerPrefs::Close();
}

GameObject* Place(GameObject* owner, const char* path, const Vector3& at, bool player1) {
    GameObject* prototype = engine::ResourceStore::LoadTemplate(path);
    GameObject* unit = engine::Instantiate(prototype, at, prototype->transform()->rotation());
    auto* d = owner->GetComponent<kestrune::CharacterManagerMultiplayer>();
    engine::NetworkServer::SpawnWithClientAuthority(unit, d->connectionToClient());
    using kestrune::CharacterMultiplayer;
    if (player1)
        d->CallRpcAddTags(unit, CharacterMultiplayer::kPlayer1Unit, CharacterMultiplayer::kPlayer2Unit,
                          CharacterMultiplayer::kPlayer2Castle, engine::Color::red);
    else
        d->CallRpcAddTags(unit, CharacterMultiplayer::kPlayer2Unit, CharacterMultiplayer::kPlayer1Unit,
                          CharacterMultiplayer::kPlayer1Castle, engine::Color::blue);
    return unit;
}

GameObject* ClientPlayerOnHost() {
    for (const engine::NetworkConnectionInfo& c : engine::NetworkServer::connections())
        if (!c.isLocal) return c.playerObject;
    return nullptr;
}

void BM_HostHandlesMessage(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int batch = static_cast<int>(state.range(1));
    auto quiet = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    LoadBattleScene();
    auto hub = engine::MemoryHub::Create();
    engine::NetworkManager::singleton()->StartHost(hub->MakeServer());
    const int client = hub->ConnectPeer();
    hub->SendToServer(client, engine::NetworkClient::HelloMessage());
    for (int i = 0; i < 60; ++i) Frame();
    GameObject* knight = Place(ClientPlayerOnHost(), "Multiplayer/Units/Knight", Vector3(20, 0, 0), false);
    GameObject* archer = Place(ClientPlayerOnHost(), "Multiplayer/Units/Archer", Vector3(22, 0, 4), false);
    Frame();
    const std::uint32_t knightId = knight->GetComponent<engine::NetworkIdentity>()->netId();
    const std::uint32_t archerId = archer->GetComponent<engine::NetworkIdentity>()->netId();

    engine::NetworkWriter packet;
    for (int i = 0; i < batch; ++i) {
        packet.StartMessage(engine::MsgType::Command);
        if (kind == 0) {  // a move order: the body sets synchronised values and makes client calls
            packet.WritePackedInt32(kestrune::CharacterMultiplayer::kCmdGoToClickedPosition);
            packet.WriteNetworkId(knightId);
            packet.WriteVector3(Vector3(30.0f + static_cast<float>(i % 10), 0, 5));
        } else {  // a shot: read and checked, then refused by the rate of fire after the first
            packet.WritePackedInt32(kestrune::ArcherMultiplayer::kCmdShoot);
            packet.WriteNetworkId(archerId);
            packet.WriteQuaternion(engine::Quaternion::identity);
        }
        packet.FinishMessage();
    }
    for (auto _ : state) {
        engine::NetworkServer::HandlePacket(client, packet.bytes());
        state.PauseTiming();
        hub->TakeToClient(client);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["per_message"] = benchmark::Counter(static_cast<double>(state.iterations() * batch),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    EndBattleScene();
    engine::Debug::SetSink(std::move(quiet));
}
BENCHMARK(BM_HostHandlesMessage)
    ->ArgNames({"kind", "batch"})
    ->Args({0, 1})
    ->Args({0, 100})
    ->Args({1, 1})
    ->Args({1, 100});

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A relay in a process of its own in front of `hostPort` (so that its work is not the host's); its port,
// or 0. The child ends at SIGTERM or after `seconds`.
std::uint16_t StartRelay(std::uint16_t hostPort, double lossPercent, double seconds, pid_t& child) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    child = fork();
    if (child == 0) {
        close(fds[0]);
        kestrune_test::RelaySettings settings;
        settings.loss = lossPercent / 100.0;
        settings.delayMs = 100;
        settings.jitterMs = 30;
        settings.maxSeconds = seconds;
        settings.seed = 7;
        kestrune_test::LossyRelay relay(hostPort, settings);
        const std::uint16_t port = relay.port();
        if (write(fds[1], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) _exit(1);
        close(fds[1]);
        while (relay.running()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        _exit(0);
    }
    close(fds[1]);
    std::uint16_t port = 0;
    if (read(fds[0], &port, sizeof port) != static_cast<ssize_t>(sizeof port)) port = 0;
    close(fds[0]);
    return port;
}

void WireBattle(benchmark::State& state, int perSide, double lossPercent) {
    const double seconds = 20.0;
    auto quiet = engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    for (auto _ : state) {
        const std::uint16_t port = kestrune_test::FreeUdpPort();
        LoadBattleScene();
        auto* manager = engine::NetworkManager::singleton();
        manager->networkPort = port;
        manager->StartHost();
        pid_t relay = -1;
        const std::uint16_t joinPort = lossPercent > 0.0 ? StartRelay(port, lossPercent, seconds + 60.0, relay) : port;
        const std::string portText = std::to_string(joinPort), secondsText = std::to_string(seconds + 15.0);
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", "bench_net", "--client", portText.c_str(), secondsText.c_str(), nullptr);
            _exit(127);
        }
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!ClientPlayerOnHost() && Clock::now() < deadline) Frame();
        for (int i = 0; i < 60; ++i) Frame();
        GameObject* hostPlayer = engine::NetworkClient::localPlayer();
        GameObject* clientPlayer = ClientPlayerOnHost();
        if (!hostPlayer || !clientPlayer || joinPort == 0) {
            state.SkipWithError("the client did not join");
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            if (relay > 0) kill(relay, SIGKILL), waitpid(relay, nullptr, 0);
            break;
        }
        const engine::TransportStats before = engine::NetworkServer::transportStats();
        const char* kinds[] = {"Multiplayer/Units/Knight", "Multiplayer/Units/Archer", "Multiplayer/Units/Knight",
                               "Multiplayer/Units/Cavalry"};
        for (int i = 0; i < perSide; ++i) {
            const float x = 8.0f + static_cast<float>(i / 10) * 3.0f, z = -22.0f + static_cast<float>(i % 10) * 4.8f;
            Place(hostPlayer, kinds[i % 4], Vector3(-x, 0, z), true);
            Place(clientPlayer, kinds[i % 4], Vector3(x, 0, z), false);
        }
        for (int i = 0; i < 60; ++i) Frame();
        const engine::TransportStats placed = engine::NetworkServer::transportStats();
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        int frames = 0;
        while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
            Frame();
            ++frames;
        }
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const engine::TransportStats after = engine::NetworkServer::transportStats();
        state.counters["host_to_client_Bps"] = static_cast<double>(after.bytesSent - placed.bytesSent) / took;
        state.counters["client_to_host_Bps"] = static_cast<double>(after.bytesReceived - placed.bytesReceived) / took;
        state.counters["placement_bytes"] = static_cast<double>(placed.bytesSent - before.bytesSent);
        state.counters["host_cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / frames : 0.0;
        state.counters["client_connected"] = ClientPlayerOnHost() ? 1 : 0;
        int units = 0;
        for (engine::NetworkIdentity* id : engine::NetworkServer::spawnedObjects())
            units += id->GetComponent<kestrune::CharacterMultiplayer>() != nullptr;
        state.counters["units_left"] = units;
        manager->StopHost();
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        if (relay > 0) {
            kill(relay, SIGTERM);
            waitpid(relay, nullptr, 0);
        }
        EndBattleScene();
    }
    engine::Debug::SetSink(std::move(quiet));
}

void BM_WireBattle(benchmark::State& state) { WireBattle(state, static_cast<int>(state.range(0)), 0.0); }
BENCHMARK(BM_WireBattle)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_WireBattleLossy(benchmark::State& state) { WireBattle(state, 100, static_cast<double>(state.range(0))); }
BENCHMARK(BM_WireBattleLossy)->ArgName("loss")->Arg(5)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int RunClient(const char* port, const char* seconds) {
    engine::app::RunOptions o;
    o.headless = true;
    o.scene = "Multiplayer";
    o.prefsMemory = true;
    o.joinHost = "127.0.0.1";
    o.joinPort = std::atoi(port);
    o.seconds = std::atof(seconds);
    o.registerGameClasses = &kestrune::RegisterGameClasses;
    engine::Debug::SetSink([](engine::LogType, std::string_view) {});
    return engine::app::Run(o);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--client") == 0) return RunClient(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
