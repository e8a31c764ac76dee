#pragma once
// EnemySpawnPoint: one marker of an enemy army layout ("EnemyArmies/..."). The level flow places the
// layout when the battle starts; before its first frame each point schedules SpawnUnit after r × 0.1 s
// (r uniform in 0..1) and, at high levels, extra spawns: with level L > 52 one more when a uniform value
// exceeds L × 0.003, and with L > 100 that test once more (each logs "SpawnAdditionalUnit").
//
// SpawnUnit, in this order:
//   - `Random`: 30 % of the time (a value above 0.7) the point destroys its object; otherwise the type
//     becomes UnitsRegistry::GetRandomUnit. Tier placeholders become their tier's pick. A drawn type is
//     kept, so the point's later spawns repeat it.
//   - More than GameModel::MaxEnemies (190) units in PlayerTargets: the point destroys its object.
//   - Filter by the point's world x: above −500 the minor zombies (Zombie0 … Zombie4, ZombieA1 … ZombieC3
//     and RandomMinorZombie) spawn nothing (the point stays); everywhere GoldMiner, GoldMinerAlien and
//     Random become Goblin (stored).
//   - The catalog's template (its path is logged) is placed at the point plus (3 × spawnedCount, 0, 0)
//     with the point's rotation, put on the enemy side, named "Enemy<Type><PlayerTargets count>", tagged
//     "Enemy", its UnitColors marked enemy, and registered with GameModel::AddEnemyTroop.
// A type without a catalog record or a loadable template spawns nothing (logged).
#include <optional>

#include "engine/core/Component.h"
#include "model/UnitInfo.h"
#include "model/UnitType.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class EnemySpawnPoint : public engine::Component {
public:
    // Points at or left of this world x may spawn minor zombies.
    static constexpr float kZombieFilterX = -500.0f;

    void Start() override;
    void SpawnUnit();

    // Whether a type is one of the minor zombies that spawn only at x ≤ −500.
    static bool IsFilteredZombie(UnitType type);
    // The unit spawned last (absent before the first spawn or once it is gone).
    engine::GameObject* lastSpawned() const { return _lastSpawned.get(); }

    static void Reflect(engine::ClassBuilder<EnemySpawnPoint>& c);

    // Content.
    UnitType _unitType = UnitType::GoldMiner;

    int spawnedCount = 0;

private:
    std::optional<UnitInfo> _currentUnitInfo;
    engine::Ref<engine::GameObject> _lastSpawned;
};

}  // namespace kestrune
