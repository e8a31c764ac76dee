#pragma once
// What the enemy and the third-side spawn points (EnemySpawnPoint, ArmySpawnPoint) share.
//
// MaybeSpawnExtra: at high levels a point asks for one more SpawnUnit (after r × 0.1 s) when a uniform
// value exceeds level × factor, and logs "SpawnAdditionalUnit".
// InstantiateAtPoint: the catalog record's template at the point plus (3 × index, 0, 0) with the point's
// rotation, its Character put on a side by `side` (a template without one logs "<who>: template ... has no
// Character"); null when the template cannot be loaded or instantiated.
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace kestrune {

class Character;
class UnitInfo;

constexpr float kSpawnPointSpacing = 3.0f;

void MaybeSpawnExtra(engine::Component* point, int level, float factor);
engine::GameObject* InstantiateAtPoint(const engine::Component* point, const UnitInfo& info, int index,
                                       void (Character::*side)(), const char* who);

}  // namespace kestrune
