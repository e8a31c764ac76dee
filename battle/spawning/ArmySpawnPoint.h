#pragma once
// ArmySpawnPoint: one marker of the hostile third side in an army layout. It spawns only in battles
// where GameModel::ArmyEnabled is set. Before its first frame it schedules SpawnUnit after r × 0.1 s and,
// with level L > 40, one more when a uniform value exceeds L × 0.003; with L > 60 twice more, each when a
// value exceeds L × 0.001 (each extra logs "SpawnAdditionalUnit").
//
// SpawnUnit: a fresh UnitsRegistry::GetRandomArmy type every time; its template is placed at the point
// plus (3 × spawnedCount, 0, 0) with the point's rotation, put on the third side, named
// "Army<Type><ArmyTargets count>", tagged "Army" and registered with GameModel::AddArmyTroop. No cap and no
// type filter. A type without a catalog record or a loadable template spawns nothing (logged).
#include <optional>

#include "engine/core/Component.h"
#include "model/UnitInfo.h"
#include "model/UnitType.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class ArmySpawnPoint : public engine::Component {
public:
    void Start() override;
    void SpawnUnit();

    engine::GameObject* lastSpawned() const { return _lastSpawned.get(); }

    static void Reflect(engine::ClassBuilder<ArmySpawnPoint>& c);

    // Content (overwritten at every spawn).
    UnitType _unitType = UnitType::RandomArmy;

    int spawnedCount = 0;

private:
    std::optional<UnitInfo> _currentUnitInfo;
    engine::Ref<engine::GameObject> _lastSpawned;
};

}  // namespace kestrune
