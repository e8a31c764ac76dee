// Without libFuzzer (the g++ build): runs every input of the seed corpus through the fuzz target once,
// as a regression test, or writes that corpus from what real peers send:
//   test_fuzz_net_corpus [DIR]                  replays DIR (default: the corpus beside this file)
//   test_fuzz_net_corpus --write-seeds DIR      writes the seeds: packets the game's own code sends
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "NetFuzzTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/NetworkClient.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/net/NetworkPrefabs.h"
#include "engine/net/NetworkServer.h"
#include "net/ArcherMultiplayer.h"
#include "net/CharacterManagerMultiplayer.h"
#include "net/CharacterMultiplayer.h"
#include "net/GameManagerMultiplayer.h"

namespace fs = std::filesystem;
using namespace kestrune;
using netfuzz::Bytes;

namespace {

// Searches the host's objects or the client's. An unknown id gives null, and the callers below
// dereference the result directly, so they must name ids that StartHost or StartClient has set up
// (1 to 5).
engine::GameObject* Object(std::uint32_t netId, bool server) {
    engine::NetworkIdentity* id =
        server ? engine::NetworkServer::FindLocalObject(netId) : engine::NetworkClient::FindLocalObject(netId);
    return id ? id->gameObject() : nullptr;
}

// Writes the layout RunOne reads: the peer byte, then the packet as it was sent. One packet gives
// name.bin, two give name-0.bin and name-1.bin, and an empty list writes no file.
void Save(const fs::path& dir, const std::string& name, std::uint8_t peer, const std::vector<Bytes>& packets) {
    for (std::size_t i = 0; i < packets.size(); ++i) {
        std::string file = name;
        if (packets.size() > 1) file += fmt::format("-{}", i);
        file += ".bin";
        std::ofstream out(dir / file, std::ios::binary);
        out.put(static_cast<char>(peer));
        out.write(reinterpret_cast<const char*>(packets[i].data()), static_cast<std::streamsize>(packets[i].size()));
    }
}

void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1.0f / 60.0f);
}

int WriteSeeds(const fs::path& dir) {
    fs::create_directories(dir);
    // Quiet unless the variable is set, to whatever value. Initialize acts on its first call
    // alone, so the choice holds for the whole run.
    netfuzz::Initialize(std::getenv("KESTRUNE_FUZZ_LOG") == nullptr);
    // What a client sends its host (peer byte 0).
    netfuzz::StartClient();
    auto* d = Object(2, false)->GetComponent<CharacterManagerMultiplayer>();
    // Taking the packets empties the queue, so a seed holds what this one call and its frame sent.
    // StartClient has already taken whatever went out while connecting, which keeps that out of
    // the first seed.
    auto sent = [&](const std::string& name, auto call) {
        call();
        Frame();
        Save(dir, name, 0, netfuzz::TakeFromClient());
    };
    sent("host-CmdSpawnUnit", [&] { d->CallCmdSpawnUnit(engine::Vector3(20, 0, -4), 1); });
    sent("host-CmdSpawnExplosion", [&] { d->CallCmdSpawnExplosion(engine::Vector3(-20, 0, 0)); });
    sent("host-CmdEnemyUnitKilled", [&] { d->CallCmdEnemyUnitKilled("Player 1 unit", "Knight"); });
    sent("host-CmdGoToClickedPosition", [&] {
        Object(4, false)->GetComponent<CharacterMultiplayer>()->CallCmdGoToClickedPosition(engine::Vector3(10, 0, 8));
    });
    // The quaternion is a quarter turn about the y axis: sin 45° and cos 45° are both 0.7071.
    sent("host-CmdShoot", [&] {
        Object(5, false)->GetComponent<ArcherMultiplayer>()->CallCmdShoot(engine::Quaternion(0, 0.7071f, 0, 0.7071f));
    });
    netfuzz::Stop();
    // What a host sends its client (peer byte 1).
    netfuzz::StartHost();
    // These three pointers serve all the seeds below. The one that destroys object 3, which is
    // `knight`, therefore comes after the last call made through it.
    auto* h = Object(1, true)->GetComponent<CharacterManagerMultiplayer>();
    auto* knight = Object(3, true)->GetComponent<CharacterMultiplayer>();
    auto* archer = Object(5, true)->GetComponent<ArcherMultiplayer>();
    auto got = [&](const std::string& name, auto call) {
        call();
        Frame();
        Save(dir, name, 1, netfuzz::TakeFromHost());
    };
    got("client-RpcAddTags", [&] {
        h->CallRpcAddTags(Object(3, true), "Player 1 unit", "Player 2 unit", "Player 2 castle", engine::Color::red);
    });
    got("client-RpcEnemyUnitKilled", [&] { h->CallRpcEnemyUnitKilled("Player 2 unit", "Archer"); });
    got("client-RpcSetClosestCastle", [&] { knight->CallRpcSetClosestCastle(engine::Vector3(53, 0, -6.5f), 2); });
    got("client-RpcSetCurrentTarget", [&] { knight->CallRpcSetCurrentTarget(NetworkId{4}); });
    got("client-RpcChangeDestination", [&] { knight->CallRpcChangeDestination(1); });
    got("client-RpcSetAnimation", [&] { knight->CallRpcSetAnimation("Attacking", true); });
    got("client-RpcResumeAgent", [&] { knight->CallRpcResumeAgent(); });
    got("client-RpcAssignArrow", [&] { archer->CallRpcAssignArrow(Object(4, true)); });
    // A change of state rather than a call: the 8 frames here and the one in `got` leave 9/60 =
    // 0.15 s for an update to go out before the packets are taken.
    got("client-UpdateVars", [&] {
        knight->SetClickedPosition(engine::Vector3(-12, 0, 4));
        knight->SetGoingToClickedPos(true);
        Frame(8);
    });
    // Template 4 is the giant, counting from 0 in the order StartHost registers them; connection 0
    // is the host's own.
    got("client-ObjectSpawn", [&] {
        engine::GameObject* u = engine::Instantiate(engine::NetworkPrefabs::Find(4), engine::Vector3(-30, 0, 0),
                                                    engine::Quaternion::identity);
        engine::NetworkServer::SpawnWithClientAuthority(u, 0);
    });
    got("client-ObjectDestroy", [&] { engine::NetworkServer::Destroy(Object(3, true)); });
    // Last: the host stops hosting once the battle has ended.
    got("client-RpcEndBattle",
        [&] { Object(1, true)->GetComponent<GameManagerMultiplayer>()->CallRpcEndBattle(0, 1800, 74.5f, 3, 6); });
    netfuzz::Stop();
    std::cout << "seeds written to " << dir << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") return WriteSeeds(argv[2]);
    const fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::path(KESTRUNE_FUZZ_CORPUS);
    int inputs = 0;
    // Subdirectories are skipped. The order of the files is unspecified, which does not matter
    // because RunOne builds a new battle for each input and takes it down again.
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(data.data(), data.size());
        ++inputs;
    }
    std::cout << inputs << " inputs of " << dir << " replayed\n";
    // The loop checks no results: a bad input shows by ending the process before this point. An
    // empty directory fails, so a wrong path cannot pass for a good run.
    return inputs > 0 ? 0 : 1;
}
