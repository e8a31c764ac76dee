#pragma once
// EnemySpawner: an enemy base that builds units over time from its own gold at a fixed spawn position and
// orders the enemy army to attack at intervals once it has enough units.
//
// Awake: makes the root object "Enemies" that built units go under; without `_spawnPos` it uses the
// scene object tagged "Enemy spawn position" (none: logged, and the spawner's own object stands in).
// Start: Gold := 100, EnemyGoldMiners := empty, ChooseNextUnit, Instance, enemy army set to defend, and a
// `_additionalGoldMinerChance` of 0 read as 0.8.
// Every frame: buildTimer −= frame time; once it is below 0: build when Gold > 0, choose the next unit,
// and when PlayerTargets holds more than minEnemiesForAttack units and the scene time exceeds
// lastAttackTime + _attackInterval, log "A.I. Attack~!!", order the enemy attack and note the time.
//
// ChooseNextUnit: a gold miner (GoldMinerAlien at level 2, else GoldMiner) while EnemyGoldMiners holds
// fewer than `_minGoldMiners` units or when a uniform value exceeds `_additionalGoldMinerChance`;
// otherwise a uniform element of `_unitTypes` (empty: a gold miner). buildTimer := uniform in
// [_timerBuildAddMin, _timerBuildAddMax] + the unit's BuildTime, doubled in the first mission
// (MissionIndex 0 at level 0).
// SpawnUnit: Gold −= Price (it may go below 0, which ends building); the template is placed at the spawn
// position with its rotation, put on the enemy side, scaled × 2, put under "Enemies" and registered with
// AddEnemyTroop. Nothing adds to EnemyGoldMiners or to Gold: with the defaults every choice is a gold miner.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "model/UnitInfo.h"
#include "model/UnitType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kestrune {

class EnemySpawner : public engine::Component {
public:
    static constexpr float kStartGold = 100.0f;
    static constexpr float kDefaultAdditionalGoldMinerChance = 0.8f;
    static constexpr const char* kSpawnPositionTag = "Enemy spawn position";
    static constexpr const char* kEnemiesRootName = "Enemies";

    inline static float Gold = 0.0f;
    inline static engine::Ref<EnemySpawner> Instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ChooseNextUnit();
    void SpawnUnit();

    // The unit chosen for the next build (none before the first choice).
    const std::optional<UnitType>& nextUnitType() const { return _nextUnitType; }
    engine::GameObject* enemiesRoot() const { return _enemiesRoot.get(); }

    static void Reflect(engine::ClassBuilder<EnemySpawner>& c);

    // Content.
    std::vector<UnitType> _unitTypes;
    float _timerBuildAddMin = 7.0f;
    float _timerBuildAddMax = 14.0f;
    int _minGoldMiners = 4;
    int _attackInterval = 25;
    float _additionalGoldMinerChance = 0.0f;
    engine::Ref<engine::Transform> _spawnPos;

    int minEnemiesForAttack = 3;
    float buildTimer = 0.0f;
    float lastAttackTime = 0.0f;

private:
    std::optional<UnitInfo> _currentUnitInfo;
    std::optional<UnitType> _nextUnitType;
    engine::Ref<engine::GameObject> _enemiesRoot;
};

}  // namespace kestrune
