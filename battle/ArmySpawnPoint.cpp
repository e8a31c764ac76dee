/*
 * Fills one spawn point with randomly chosen army units just after the battle starts. Start books
 * one SpawnUnit call and, at higher levels, may book more; each call picks a type, looks up its
 * record and instantiates the template beside the units already made. The delayed calls find
 * SpawnUnit by its reflected name, so that string must match in Reflect and in both Invoke users.
 */
#include "battle/ArmySpawnPoint.h"

#include <string>

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"
#include "units/Character.h"

namespace kestrune {

namespace {

// The draw must exceed level times factor: at level 50 with 0.003 the threshold is 0.15, so a draw
// of 0.2 books a unit and 0.1 does not.
void MaybeSpawnExtra(engine::Component* point, int level, float factor) {
    if (engine::Random::value() > static_cast<float>(level) * factor) {
        point->Invoke("SpawnUnit", engine::Random::value() * 0.1f);
        engine::Debug::Log("SpawnAdditionalUnit");
    }
}

}  // namespace

void ArmySpawnPoint::Reflect(engine::ClassBuilder<ArmySpawnPoint>& c) {
    c.Field("_unitType", &ArmySpawnPoint::_unitType);
    c.Method("SpawnUnit", &ArmySpawnPoint::SpawnUnit);
}

void ArmySpawnPoint::Start() {
    Invoke("SpawnUnit", engine::Random::value() * 0.1f);
    const int level = GameModel::GetLevel();
    if (level > 40) MaybeSpawnExtra(this, level, 0.003f);
    // Above level 60 two more independent draws follow, so one point can book up to four units.
    if (level > 60) MaybeSpawnExtra(this, level, 0.001f);
    if (level > 60) MaybeSpawnExtra(this, level, 0.001f);
}

void ArmySpawnPoint::SpawnUnit() {
    if (!GameModel::ArmyEnabled) return;
    _unitType = UnitsRegistry::GetRandomArmy();
    const UnitInfo* info = UnitsRegistry::Find(_unitType);  // logs a kind without a record
    if (!info) return;
    _currentUnitInfo = *info;
    const engine::GameObject* original = engine::ResourceStore::LoadTemplate(_currentUnitInfo->TemplatePath());
    if (!original) return;

    engine::GameObject* unit = engine::Instantiate(
        original,
        transform()->position() + engine::Vector3(kSpacing * static_cast<float>(spawnedCount), 0.0f, 0.0f),
        transform()->rotation());
    if (!unit) return;
    if (Character* character = unit->GetComponent<Character>()) character->SetIsArmy();
    else engine::Debug::LogErrorf("ArmySpawnPoint: template \"{}\" has no Character", _currentUnitInfo->TemplatePath());
    // The number is read before AddArmyTroop runs, so the order of these lines decides the name.
    unit->name = "Army" + std::string(UnitTypeName(_unitType)) + std::to_string(GameModel::ArmyTargets.size());
    unit->tag = "Army";
    GameModel::AddArmyTroop(unit->transform());
    _lastSpawned = unit;
    // Counted only after a successful spawn, so an early return leaves no gap in the row.
    ++spawnedCount;
}

}  // namespace kestrune
