/*
 * Spawns random units of the third side at a marker. Start queues one SpawnUnit call and, at
 * higher stored levels, lets MaybeSpawnExtra queue more. Each call draws its own type, and
 * spawnedCount carries over between calls to shift the next unit along x.
 */
#include "battle/spawning/ArmySpawnPoint.h"

#include <string>

#include "battle/spawning/SpawnPointUnits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"
#include "units/character/Character.h"

namespace kestrune {

void ArmySpawnPoint::Reflect(engine::ClassBuilder<ArmySpawnPoint>& c) {
    c.Field("_unitType", &ArmySpawnPoint::_unitType);
    c.Method("SpawnUnit", &ArmySpawnPoint::SpawnUnit);
}

void ArmySpawnPoint::Start() {
    Invoke("SpawnUnit", engine::Random::value() * 0.1f);
    const int level = GameModel::StoredLevel();
    if (level > 40) MaybeSpawnExtra(this, level, 0.003f);
    // Two separate draws: at level 80 each passes for values above 0.08.
    if (level > 60) MaybeSpawnExtra(this, level, 0.001f);
    if (level > 60) MaybeSpawnExtra(this, level, 0.001f);
}

void ArmySpawnPoint::SpawnUnit() {
    if (!GameModel::ArmyEnabled) return;
    _unitType = UnitsRegistry::GetRandomArmy();
    const UnitInfo* info = UnitsRegistry::Find(_unitType);  // logs a kind without a record
    if (!info) return;
    _currentUnitInfo = *info;
    engine::GameObject* unit =
        InstantiateAtPoint(this, *_currentUnitInfo, spawnedCount, &Character::SetIsArmy, "ArmySpawnPoint");
    if (!unit) return;
    unit->name = "Army" + std::string(UnitTypeName(_unitType)) + std::to_string(GameModel::ArmyTargets.size());
    unit->tag = "Army";
    GameModel::AddArmyTroop(unit->transform());
    _lastSpawned = unit;
    // Counted only after a successful spawn, so a failed attempt leaves no gap in the row.
    ++spawnedCount;
}

}  // namespace kestrune
