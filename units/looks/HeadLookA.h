#pragma once
// HeadLookA: HeadLook's opposite: the head sprite is flipped exactly when the x of `_agent`'s destination
// is smaller than this object's world x (every frame once Game1SecPassed).
// Content: "_agent", "_spriteRenderer".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class NavMeshAgent;
class SpriteRenderer;
}  // namespace engine

namespace kestrune {

class HeadLookA : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::ClassBuilder<HeadLookA>& c);

private:
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace kestrune
