#pragma once
// buttonStats: the build-queue counter of one troop button. BuildQueueVisuals is shown while the troop has
// units in the queue and BuildQueueText shows how many (set by CharacterManager::UpdateQueueCounters).
// Before its first frame the button's child "Stats" (statsPanel) is looked up and hidden; nothing shows
// it again. Pointer enter, exit and down do nothing.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kestrune {

class buttonStats : public engine::Component, public engine::PointerHandler {
public:
    static constexpr const char* kStatsChildName = "Stats";

    void Start() override;

    static void Reflect(engine::ClassBuilder<buttonStats>& c);

    // Content.
    engine::Ref<engine::GameObject> BuildQueueVisuals;
    engine::Ref<engine::Text> BuildQueueText;

    engine::Ref<engine::GameObject> statsPanel;
};

}  // namespace kestrune
