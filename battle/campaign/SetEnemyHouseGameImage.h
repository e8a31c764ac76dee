#pragma once
// SetEnemyHouseGameImage: on the enemy house of the battle scene. Before its first frame it gives the
// house's sprite renderer the mission image of the location last pressed on the map
// (GameModel::EnemyHouseSprite); without one (no map press since launch) the designer's sprite stays.
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace kestrune {

class SetEnemyHouseGameImage : public engine::Component {
public:
    void Start() override;
    static void Reflect(engine::ClassBuilder<SetEnemyHouseGameImage>& c);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace kestrune
