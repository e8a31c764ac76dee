#pragma once
// RandomSprite: a random picture with a bloody twin. At Start `currentIndex` := a whole number
// 0 … count − 1 of `_sprites`, and the renderer shows `_sprites`[currentIndex]. SetBloody (the unit, from
// its second attack on) shows `_spritesBloody`[currentIndex]. The arrays are paired by index: an index
// with no bloody twin (a shorter `_spritesBloody`) keeps the clean sprite and is logged once; an empty
// `_sprites` or a missing renderer is logged at Start and shows nothing new.
// Content: "_spriteRenderer", "_sprites", "_spritesBloody"; method "SetBloody".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kestrune {

class RandomSprite : public engine::Component {
public:
    int currentIndex = 0;

    void Start() override;
    void SetBloody();

    static void Reflect(engine::ClassBuilder<RandomSprite>& c);

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Ref<engine::Sprite>> _sprites;
    std::vector<engine::Ref<engine::Sprite>> _spritesBloody;
    bool _bloodyReported = false;
};

}  // namespace kestrune
