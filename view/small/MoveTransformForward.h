#pragma once
// MoveTransformForward: holds a speed for content; SetSpeed replaces `_direction`. It moves nothing.
// Content: "_direction".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class MoveTransformForward : public engine::Component {
public:
    void SetSpeed(const engine::Vector3& speed) { _direction = speed; }
    engine::Vector3 direction() const { return _direction; }

    static void Reflect(engine::ClassBuilder<MoveTransformForward>& c);

private:
    engine::Vector3 _direction;
};

}  // namespace kestrune
