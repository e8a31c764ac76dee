/*
 * Spawns a ball at a fixed interval and tells it which side it fights for.
 */
#include "units/ranged/ShootEnergyBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "model/ResourceSpawner.h"
#include "units/character/Character.h"
#include "units/ranged/EnergyBall.h"

namespace kestrune {

void ShootEnergyBall::Reflect(engine::ClassBuilder<ShootEnergyBall>& c) {
    c.Field("_character", &ShootEnergyBall::_character).Field("_name", &ShootEnergyBall::_name);
}

void ShootEnergyBall::Update() {
    timer += engine::Time::deltaTime;
    if (!(timer > kInterval)) return;
    // Reset before the spawn, so a missing template is tried again an interval later, not every
    // frame. The excess is dropped: 2.3 becomes 0, not 0.3.
    timer = 0.0f;
    engine::GameObject* ball = ResourceSpawner::Spawn("Game/" + _name, transform()->position());
    if (!ball) return;  // the spawner has logged the missing template
    // Must happen right after the spawn, because the ball picks its target list in its Start.
    if (_character && _character->CompareTag("Enemy"))
        if (auto* b = ball->GetComponent<EnergyBall>()) b->SetIsEnemy();
}

}  // namespace kestrune
