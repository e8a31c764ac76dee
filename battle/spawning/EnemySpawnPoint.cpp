/*
 * Turns a layout marker into one or more enemy units. Start resets the shared gold miner list and
 * the army's stance, then queues SpawnUnit, with extra calls at high levels. SpawnUnit first
 * settles the type, then looks up its record, instantiates it and registers the unit. The settled
 * type is written back to _unitType, so later calls start from it.
 */
#include "battle/spawning/EnemySpawnPoint.h"

#include <string>

#include "battle/spawning/SpawnPointUnits.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"
#include "units/character/Character.h"
#include "units/looks/UnitColors.h"

namespace kestrune {

namespace {

// Draws a concrete type for a tier placeholder; other types pass through unchanged, which lets
// SpawnUnit call it on every run.
UnitType ResolvePlaceholder(UnitType type) {
    switch (type) {
        case UnitType::RandomMinorZombie:
            return UnitsRegistry::GetRandomMinorZombie();
        case UnitType::RandomNormalZombie:
            return UnitsRegistry::GetRandomNormalZombie();
        case UnitType::RandomMediumZombie:
            return UnitsRegistry::GetRandomMediumZombie();
        case UnitType::RandomHardZombie:
            return UnitsRegistry::GetRandomHardZombie();
        default:
            return type;
    }
}

}  // namespace

void EnemySpawnPoint::Reflect(engine::ClassBuilder<EnemySpawnPoint>& c) {
    c.Field("_unitType", &EnemySpawnPoint::_unitType);
    c.Method("SpawnUnit", &EnemySpawnPoint::SpawnUnit);
}

bool EnemySpawnPoint::IsFilteredZombie(UnitType type) {
    // Compares enum values, so both ranges rely on the order of UnitType: a type inserted between
    // ZombieA1 and ZombieC3 would be filtered too.
    const int v = static_cast<int>(type);
    return (v >= static_cast<int>(UnitType::ZombieA1) && v <= static_cast<int>(UnitType::ZombieC3)) ||
           (v >= static_cast<int>(UnitType::Zombie0) && v <= static_cast<int>(UnitType::Zombie4)) ||
           type == UnitType::RandomMinorZombie;
}

void EnemySpawnPoint::Start() {
    GameModel::EnemyGoldMiners.clear();
    GameModel::SetEnemyDefend();
    Invoke("SpawnUnit", engine::Random::value() * 0.1f);
    const int level = GameModel::StoredLevel();
    if (level > 52) MaybeSpawnExtra(this, level, 0.003f);
    if (level > 100) MaybeSpawnExtra(this, level, 0.003f);
}

void EnemySpawnPoint::SpawnUnit() {
    if (_unitType == UnitType::Random) {
        if (engine::Random::value() > 0.7f) {
            // Destroy does not end this call; the return is what keeps the point from spawning.
            engine::Destroy(gameObject());
            return;
        }
        _unitType = UnitsRegistry::GetRandomUnit();
    }
    _unitType = ResolvePlaceholder(_unitType);

    // The test is strict: with a limit of 190, a point still spawns when 190 units are listed and
    // removes itself at 191.
    if (GameModel::PlayerTargets.size() > static_cast<std::size_t>(GameModel::MaxEnemies)) {
        engine::Destroy(gameObject());
        return;
    }

    const engine::Vector3 origin = transform()->position();
    if (origin.x > kZombieFilterX && IsFilteredZombie(_unitType)) return;
    // Checked after the draws, so a gold miner that came from GetRandomUnit is replaced as well.
    if (_unitType == UnitType::GoldMiner || _unitType == UnitType::GoldMinerAlien || _unitType == UnitType::Random)
        _unitType = UnitType::Goblin;

    const UnitInfo* info = UnitsRegistry::Find(_unitType);  // logs a kind without a record
    if (!info) return;
    _currentUnitInfo = *info;
    engine::Debug::Log(_currentUnitInfo->TemplatePath());
    engine::GameObject* unit =
        InstantiateAtPoint(this, *_currentUnitInfo, spawnedCount, &Character::SetIsEnemy, "EnemySpawnPoint");
    if (!unit) return;
    unit->name = "Enemy" + std::string(UnitTypeName(_unitType)) + std::to_string(GameModel::PlayerTargets.size());
    unit->tag = "Enemy";
    if (UnitColors* colors = unit->GetComponent<UnitColors>()) colors->IsEnemy = true;
    GameModel::AddEnemyTroop(unit->transform());
    _lastSpawned = unit;
    ++spawnedCount;
}

}  // namespace kestrune
