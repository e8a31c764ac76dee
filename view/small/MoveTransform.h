#pragma once
// MoveTransform: moves its object by `_direction` × frame time every frame, along the world's axes or its
// own (`_space`, default world). SetSpeed replaces `_direction` (for code; methods bound by name take no
// vectors).
// Content: "_direction", "_space" ("World" or "Self").
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune {

class MoveTransform : public engine::Component {
public:
    void Update() override;
    void SetSpeed(const engine::Vector3& speed) { _direction = speed; }

    static void Reflect(engine::ClassBuilder<MoveTransform>& c);

private:
    engine::Vector3 _direction;
    engine::Space _space = engine::Space::World;
};

}  // namespace kestrune
