/*
 * Holds the two steps the spawn points share: deciding on an extra spawn and placing a unit.
 * MaybeSpawnExtra queues a call to the point's own SpawnUnit, which in turn uses
 * InstantiateAtPoint.
 */
#include "battle/spawning/SpawnPointUnits.h"

#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "model/UnitInfo.h"
#include "units/character/Character.h"

namespace kestrune {

void MaybeSpawnExtra(engine::Component* point, int level, float factor) {
    if (engine::Random::value() > static_cast<float>(level) * factor) {
        // The call goes by name, so the point's class must register SpawnUnit in its Reflect.
        point->Invoke("SpawnUnit", engine::Random::value() * 0.1f);
        engine::Debug::Log("SpawnAdditionalUnit");
    }
}

engine::GameObject* InstantiateAtPoint(const engine::Component* point, const UnitInfo& info, int index,
                                       void (Character::*side)(), const char* who) {
    const engine::GameObject* original = engine::ResourceStore::LoadTemplate(info.TemplatePath());
    if (!original) return nullptr;
    const engine::Transform* at = point->transform();
    // Index 2 shifts the unit by 6 along world x, whatever the point's rotation.
    engine::GameObject* unit = engine::Instantiate(
        original, at->position() + engine::Vector3(kSpawnPointSpacing * static_cast<float>(index), 0.0f, 0.0f),
        at->rotation());
    if (!unit) return nullptr;
    if (Character* character = unit->GetComponent<Character>())
        (character->*side)();
    else
        engine::Debug::LogErrorf("{}: template \"{}\" has no Character", who, info.TemplatePath());
    // A unit without a Character is returned too, so the caller still names, tags and registers
    // it.
    return unit;
}

}  // namespace kestrune
