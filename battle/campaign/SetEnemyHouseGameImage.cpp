/*
 * Reads the shared mission image once, in Start, and hands it to the renderer, so an image stored
 * later does not reach a house that has already started.
 */
#include "battle/campaign/SetEnemyHouseGameImage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "model/GameModel.h"

namespace kestrune {

void SetEnemyHouseGameImage::Start() {
    // The cast gives null for an empty reference and for an object of another type alike, so a
    // missing renderer is reported only when there is an image to show.
    auto* sprite = dynamic_cast<engine::Sprite*>(GameModel::EnemyHouseSprite.get());
    if (!sprite) return;
    if (!_spriteRenderer) {
        engine::Debug::LogErrorf("SetEnemyHouseGameImage on '{}': no sprite renderer for the mission image",
                                 gameObject()->name);
        return;
    }
    _spriteRenderer->sprite = sprite;
}

void SetEnemyHouseGameImage::Reflect(engine::ClassBuilder<SetEnemyHouseGameImage>& c) {
    c.Field("_spriteRenderer", &SetEnemyHouseGameImage::_spriteRenderer);
}

}  // namespace kestrune
