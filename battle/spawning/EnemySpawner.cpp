/*
 * Runs the enemy base's build loop: choose a unit, wait out its build time, pay for it and place
 * it, then choose again. ChooseNextUnit stores the chosen record and restarts buildTimer; Update
 * counts the timer down, calls SpawnUnit if there is gold, and then checks whether to order an
 * attack. Start makes the first choice, so the timer is set before the first Update. Gold and
 * Instance are static and so shared by all spawners.
 */
#include "battle/spawning/EnemySpawner.h"

#include <algorithm>

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"
#include "units/character/Character.h"
#include "units/looks/UnitColors.h"

namespace kestrune {

void EnemySpawner::Reflect(engine::ClassBuilder<EnemySpawner>& c) {
    c.Field("_unitTypes", &EnemySpawner::_unitTypes)
        .Field("_timerBuildAddMin", &EnemySpawner::_timerBuildAddMin)
        .Field("_timerBuildAddMax", &EnemySpawner::_timerBuildAddMax)
        .Field("_minGoldMiners", &EnemySpawner::_minGoldMiners)
        .Field("_attackInterval", &EnemySpawner::_attackInterval)
        .Field("_additionalGoldMinerChance", &EnemySpawner::_additionalGoldMinerChance)
        .Field("_spawnPos", &EnemySpawner::_spawnPos);
    c.Method("ChooseNextUnit", &EnemySpawner::ChooseNextUnit).Method("SpawnUnit", &EnemySpawner::SpawnUnit);
}

void EnemySpawner::Awake() {
    _enemiesRoot = engine::GameObject::Create(kEnemiesRootName);
    // A _spawnPos set in the content wins; the tag search is only a fallback, which Start repeats.
    if (!_spawnPos) {
        if (engine::GameObject* marker = engine::GameObject::FindWithTag(kSpawnPositionTag))
            _spawnPos = marker->transform();
    }
}

void EnemySpawner::Start() {
    if (!_spawnPos) {
        // The marker may stand in a part of the scene that was switched on after this one woke.
        if (engine::GameObject* marker = engine::GameObject::FindWithTag(kSpawnPositionTag))
            _spawnPos = marker->transform();
        else
            engine::Debug::LogErrorf(
                "EnemySpawner on '{}': no _spawnPos and no object tagged \"{}\"; units come "
                "out at the spawner itself",
                gameObject()->name, kSpawnPositionTag);
    }
    // Gold is static, so without this reset the amount left from an earlier battle would carry
    // over.
    Gold = kStartGold;
    GameModel::EnemyGoldMiners.clear();
    // The miner list has to be cleared first, because the choice reads its size.
    ChooseNextUnit();
    Instance = this;
    GameModel::SetEnemyDefend();
    if (_additionalGoldMinerChance == 0.0f) _additionalGoldMinerChance = kDefaultAdditionalGoldMinerChance;
}

void EnemySpawner::OnDestroy() {
    // Only the spawner that Instance points to clears it; if another one has started since, its
    // entry must stay.
    if (Instance.get() == this) Instance = nullptr;
}

void EnemySpawner::Update() {
    buildTimer -= engine::Time::deltaTime;
    // A timer at exactly 0 still waits for a later frame.
    if (!(buildTimer < 0.0f)) return;
    if (Gold > 0.0f) SpawnUnit();
    ChooseNextUnit();
    // Reached only on frames where the build timer has run out, so the interval is a minimum. With
    // enough targets, timers ending at 12, 24 and 36 s and an interval of 25 give the first order
    // at 36 s.
    const float now = engine::Time::timeSinceLevelLoad;
    if (GameModel::PlayerTargets.size() > static_cast<std::size_t>(std::max(minEnemiesForAttack, 0)) &&
        now > lastAttackTime + static_cast<float>(_attackInterval)) {
        engine::Debug::Log("A.I. Attack~!!");
        GameModel::SetEnemyAttack();
        lastAttackTime = now;
    }
}

void EnemySpawner::ChooseNextUnit() {
    const int level = GameModel::StoredZone();
    // The clamp keeps a negative _minGoldMiners from turning into a huge unsigned number, which
    // would force a miner every time. While miners are short, the || skips the random draw.
    const bool goldMiner = GameModel::EnemyGoldMiners.size() < static_cast<std::size_t>(std::max(_minGoldMiners, 0)) ||
                           engine::Random::value() > _additionalGoldMinerChance;
    UnitType type = level == 2 ? UnitType::GoldMinerAlien : UnitType::GoldMiner;
    if (!goldMiner) {
        if (_unitTypes.empty())
            engine::Debug::LogErrorf("EnemySpawner on '{}': _unitTypes is empty; building a gold miner instead",
                                     gameObject()->name);
        else
            type = _unitTypes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_unitTypes.size())))];
    }
    _nextUnitType = type;
    const UnitInfo* info = UnitsRegistry::Find(type);  // logs a kind without a record
    // Clearing the old record makes SpawnUnit build nothing for an unknown type, instead of
    // repeating the previous unit.
    if (info)
        _currentUnitInfo = *info;
    else
        _currentUnitInfo.reset();
    // With 7 to 14 s and a BuildTime of 5, the wait is 12 to 19 s, or 24 to 38 s once doubled
    // below.
    buildTimer =
        engine::Random::Range(_timerBuildAddMin, _timerBuildAddMax) + static_cast<float>(info ? info->BuildTime() : 0);
    if (GameModel::MissionIndex == 0 && level == 0) buildTimer *= 2.0f;
}

void EnemySpawner::SpawnUnit() {
    if (!_currentUnitInfo) return;
    // Update only asks for Gold above 0, not for the full price: with 10 left, a unit priced 50 is
    // still paid for and leaves −40.
    Gold -= static_cast<float>(_currentUnitInfo->Price());
    const engine::GameObject* original = engine::ResourceStore::LoadTemplate(_currentUnitInfo->TemplatePath());
    if (!original) return;
    const engine::Transform* at = _spawnPos ? _spawnPos.get() : transform();
    engine::GameObject* unit = engine::Instantiate(original, at->position(), at->rotation());
    if (!unit) return;
    if (Character* character = unit->GetComponent<Character>())
        character->SetIsEnemy();
    else
        engine::Debug::LogErrorf("EnemySpawner: template \"{}\" has no Character", _currentUnitInfo->TemplatePath());
    // Painted as an enemy too, as the spawn points do (otherwise the base's units wear the player's colour).
    if (UnitColors* colors = unit->GetComponent<UnitColors>()) colors->IsEnemy = true;
    // Relative to the scale the unit came with: 1.5 becomes 3.
    unit->transform()->SetLocalScale(unit->transform()->localScale() * 2.0f);
    if (engine::GameObject* root = _enemiesRoot.get()) unit->transform()->SetParent(root->transform());
    GameModel::AddEnemyTroop(unit->transform());
}

}  // namespace kestrune
