#pragma once
// A headless battle set down by hand, as the deployment and the enemy spawn points would set it down:
// units come from their real templates (ResourceSpawner::Spawn with the catalogue's path), player units
// are registered with AddPlayerTroop and the catalogue's flags, enemy units get SetIsEnemy before their
// first frame, the spawn point's name and the tag "Enemy", and AddEnemyTroop. Shared by the acceptance
// test and the battle benchmarks (bench/battle).
//
// Each frame (Step) also watches the side lists: it records every enemy unit that ever joined
// PlayerTargets (skeletons of enemy summoners included) and notes any list entry whose object is gone
// or going, which would be a unit that died without leaving its lists.
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "battle/campaign/Manager.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Game.h"
#include "meta/settings/HUDFPS.h"
#include "model/GameModel.h"
#include "model/ResourceSpawner.h"
#include "model/UnitType.h"
#include "model/UnitsRegistry.h"
#include "units/character/Character.h"

namespace kestrune::acceptance {

class BattleField {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Registers every class once per process and points the content store at the shipped content.
    static void Prepare() {
        static const bool registered = [] {
            engine::app::RegisterEngineModules();
            RegisterGameClasses();
            return true;
        }();
        (void)registered;
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::InstallContent(KESTRUNE_CONTENT_DIR);
    }

    // A clean world, a seeded generator, a new battle in the game model and the test field's scenery
    // (scene "TestField"). With `groundSize` set, a plain ground of that size is made in code instead
    // (large battles), with `covers` barricades spread over its middle.
    bool Open(std::uint32_t seed, engine::Vector2 groundSize = {}, int covers = 0) {
        engine::World::Get().Reset();
        engine::Random::InitState(seed);
        UnitsRegistry::Init();
        GameModel::ResetBattle();
        Manager::enemiesKilled = 0;
        // The frame-rate overlay does not run headless; summoners need a measured rate above 14.
        HUDFPS::fps = 60.0f;
        _enemiesSeen.clear();
        _seenIds.clear();
        _orphans = 0;
        _frames = 0;
        if (groundSize.x <= 0.0f) {
            if (!engine::LoadSceneContent("TestField")) return false;
        } else {
            MakeGround(groundSize, covers);
        }
        return engine::NavMesh::Build();
    }

    engine::GameObject* SpawnPlayer(UnitType type, const engine::Vector3& position) {
        engine::GameObject* unit = Spawn(type, position, engine::Quaternion::Euler(0, 90, 0));
        if (!unit) return nullptr;
        // Skeletons have no catalogue entry; the summoner registers its own as neither strong nor human.
        const UnitInfo* info = UnitsRegistry::UnitsInfo.count(type) ? UnitsRegistry::Find(type) : nullptr;
        GameModel::AddPlayerTroop(unit->transform(), info && info->IsStrong(), info && info->IsHuman());
        return unit;
    }

    engine::GameObject* SpawnEnemy(UnitType type, const engine::Vector3& position) {
        engine::GameObject* unit = Spawn(type, position, engine::Quaternion::Euler(0, -90, 0));
        if (!unit) return nullptr;
        if (auto* c = unit->GetComponent<Character>()) c->SetIsEnemy();
        unit->name = "Enemy" + std::string(UnitTypeName(type)) + std::to_string(GameModel::PlayerTargets.size());
        unit->tag = "Enemy";
        GameModel::AddEnemyTroop(unit->transform());
        return unit;
    }

    // Lays `types` out in a block of `columns` columns, `spacing` apart, starting at `corner` and
    // growing away from the middle of the field (towards −x for the player, +x for the enemy).
    void PlaceArmy(bool enemy, const std::vector<UnitType>& types, engine::Vector3 corner, int columns, float spacing) {
        for (std::size_t i = 0; i < types.size(); ++i) {
            const float column = static_cast<float>(static_cast<int>(i) % columns);
            const float row = static_cast<float>(static_cast<int>(i) / columns);
            const engine::Vector3 p =
                corner + engine::Vector3((enemy ? 1.0f : -1.0f) * column * spacing, 0, row * spacing);
            if (enemy)
                SpawnEnemy(types[i], p);
            else
                SpawnPlayer(types[i], p);
        }
    }

    // Units subscribe to their side's orders when they start, so the orders go out after one frame.
    void OrderBothSidesToAttack() {
        Step();
        GameModel::SetPlayerAttack();
        GameModel::SetEnemyAttack();
    }

    void Step() {
        engine::World::Get().Frame(kFrameTime);
        ++_frames;
        for (auto& ref : GameModel::PlayerTargets)
            if (engine::GameObject* go = ref.get(); go && _seenIds.insert(go->GetInstanceID()).second)
                _enemiesSeen.emplace_back(go);
        for (auto* list : {&GameModel::PlayerTargets, &GameModel::EnemyTargets, &GameModel::ArmyTargets})
            for (auto& ref : *list)
                if (!ref.get() || ref.get()->isPendingDestroy()) ++_orphans;
        for (auto& ref : GameModel::PlayerTroops)
            if (!ref.get() || ref.get()->gameObject()->isPendingDestroy()) ++_orphans;
    }

    bool Over() const { return GameModel::PlayerTargets.empty() || GameModel::PlayerTroops.empty(); }

    // Runs until one side is gone or `maxSeconds` of game time have passed; returns the game time.
    float RunToEnd(float maxSeconds) {
        while (!Over() && static_cast<float>(_frames) * kFrameTime < maxSeconds) Step();
        return static_cast<float>(_frames) * kFrameTime;
    }

    int frames() const { return _frames; }
    // List entries seen (over all frames) whose unit was gone or going: units that died around Death.
    int orphans() const { return _orphans; }
    // Enemy units that ever stood in PlayerTargets and are no longer there.
    int enemyDeaths() const {
        int alive = 0;
        for (auto& ref : _enemiesSeen)
            if (ref.get() && InList(GameModel::PlayerTargets, ref.get())) ++alive;
        return static_cast<int>(_enemiesSeen.size()) - alive;
    }
    int enemiesSeen() const { return static_cast<int>(_enemiesSeen.size()); }

    // FNV-1a over what a replay must reproduce: the frame count, the list sizes, the kill counter and,
    // for every listed unit in list order, its name, its position to the centimetre and its lives.
    static std::uint64_t StateHash(int frames) {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](std::int64_t v) {
            for (int i = 0; i < 8; ++i) {
                h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xffu;
                h *= 1099511628211ull;
            }
        };
        auto mixUnit = [&](const engine::GameObject* go) {
            for (char ch : go->name) mix(ch);
            const engine::Vector3 p = go->transform()->position();
            mix(std::llround(p.x * 100.0f));
            mix(std::llround(p.y * 100.0f));
            mix(std::llround(p.z * 100.0f));
            if (auto* c = go->GetComponent<Character>()) mix(std::llround(c->lives * 100.0f));
        };
        mix(frames);
        mix(static_cast<std::int64_t>(GameModel::PlayerTroops.size()));
        mix(static_cast<std::int64_t>(GameModel::PlayerTargets.size()));
        mix(static_cast<std::int64_t>(GameModel::EnemyTargets.size()));
        mix(Manager::enemiesKilled);
        for (auto& ref : GameModel::PlayerTargets)
            if (ref.get()) mixUnit(ref.get());
        for (auto& ref : GameModel::EnemyTargets)
            if (ref.get()) mixUnit(ref.get());
        return h;
    }

private:
    engine::GameObject* Spawn(UnitType type, const engine::Vector3& position, const engine::Quaternion& rotation) {
        auto it = UnitsRegistry::UnitsInfo.find(type);
        const std::string path = it != UnitsRegistry::UnitsInfo.end() ? it->second.TemplatePath()
                                                                      : "Units/" + std::string(UnitTypeName(type));
        return ResourceSpawner::Spawn(path, position, rotation);
    }

    static bool InList(const GameModel::ObjectList& list, const engine::GameObject* go) {
        for (auto& ref : list)
            if (ref.get() == go) return true;
        return false;
    }

    static void MakeGround(engine::Vector2 size, int covers) {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->tag = "Battle ground";
        ground->transform()->SetPosition(engine::Vector3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->size = engine::Vector3(size.x, 1.0f, size.y);
        ResourceSpawner::Spawn("Game/SoundBoard", engine::Vector3());
        for (int i = 0; i < covers; ++i) {
            const float x = (static_cast<float>(i % 4) - 1.5f) * size.x * 0.12f;
            const float z =
                (static_cast<float>(i / 4) + 0.5f) * size.y / static_cast<float>((covers + 3) / 4) - size.y * 0.5f;
            ResourceSpawner::Spawn("Game/Covers/Barricade", engine::Vector3(x, 0, z));
        }
    }

    std::vector<engine::Ref<engine::GameObject>> _enemiesSeen;
    std::unordered_set<std::int64_t> _seenIds;
    int _orphans = 0;
    int _frames = 0;
};

}  // namespace kestrune::acceptance
