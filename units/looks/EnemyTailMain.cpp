/*
 * Accumulates the frame time that EnemyTail segments read and set back to zero.
 */
#include "units/looks/EnemyTailMain.h"

#include "engine/core/Time.h"

namespace kestrune {

void EnemyTailMain::Update() { LastTailTime += engine::Time::deltaTime; }

}  // namespace kestrune
