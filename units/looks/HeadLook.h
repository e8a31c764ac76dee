#pragma once
// HeadLook: flips a unit's head sprite the way it walks. Every frame once Game1SecPassed (see
// ObjectLookLR): the sprite is flipped horizontally unless the x of `_agent`'s destination is smaller than
// this object's world x. Nothing without the agent or the sprite renderer.
// Content: "_agent", "_spriteRenderer".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class NavMeshAgent;
class SpriteRenderer;
}  // namespace engine

namespace kestrune {

class HeadLook : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::ClassBuilder<HeadLook>& c);

private:
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace kestrune
