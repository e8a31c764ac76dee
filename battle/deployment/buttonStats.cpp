/*
 * Finds the stats panel by its child name at start and hides it; the two queue references come
 * from content through Reflect.
 */
#include "battle/deployment/buttonStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace kestrune {

void buttonStats::Reflect(engine::ClassBuilder<buttonStats>& c) {
    c.Field("BuildQueueVisuals", &buttonStats::BuildQueueVisuals).Field("BuildQueueText", &buttonStats::BuildQueueText);
}

void buttonStats::Start() {
    // A button without that child leaves statsPanel empty.
    engine::Transform* stats = transform()->Find(kStatsChildName);
    statsPanel = stats ? stats->gameObject() : nullptr;
    if (engine::GameObject* panel = statsPanel.get()) panel->SetActive(false);
}

}  // namespace kestrune
