/*
 * Chooses one sprite index at Start and keeps it, so that a later SetBloody call can swap in the
 * matching picture from the second array. Start has to run first for the two pictures to belong
 * together.
 */
#include "units/looks/RandomSprite.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace kestrune {

void RandomSprite::Reflect(engine::ClassBuilder<RandomSprite>& c) {
    c.Field("_spriteRenderer", &RandomSprite::_spriteRenderer)
        .Field("_sprites", &RandomSprite::_sprites)
        .Field("_spritesBloody", &RandomSprite::_spritesBloody);
    c.Method("SetBloody", &RandomSprite::SetBloody);
}

void RandomSprite::Start() {
    // The upper bound is left out, so three sprites give 0, 1 or 2. The draw comes before the
    // checks, so an index is stored even when no renderer is set.
    currentIndex = engine::Random::Range(0, static_cast<int>(_sprites.size()));
    engine::SpriteRenderer* renderer = _spriteRenderer.get();
    if (!renderer || _sprites.empty()) {
        engine::Debug::LogErrorf("RandomSprite on '{}': {}; the sprite is left as it is", gameObject()->name,
                                 renderer ? "_sprites is empty" : "no _spriteRenderer set");
        return;
    }
    renderer->sprite = _sprites[static_cast<std::size_t>(currentIndex)];
}

void RandomSprite::SetBloody() {
    engine::SpriteRenderer* renderer = _spriteRenderer.get();
    if (!renderer) return;  // reported at Start
    // The two arrays may differ in length, so the index is tested against this one: index 2 with
    // two bloody sprites ends up here.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(_spritesBloody.size())) {
        // The unit asks at every attack; one line says it all.
        if (!_bloodyReported)
            engine::Debug::LogErrorf(
                "RandomSprite on '{}': no bloody sprite for index {} (_spritesBloody has {}, _sprites {}); "
                "the clean sprite stays",
                gameObject()->name, currentIndex, _spritesBloody.size(), _sprites.size());
        _bloodyReported = true;
        return;
    }
    renderer->sprite = _spritesBloody[static_cast<std::size_t>(currentIndex)];
}

}  // namespace kestrune
