#pragma once
// SetAnimatorAnimationSpeed: at Start, `_animator` plays the state `_animationName` of layer 0 from
// normalised time 0, then runs at `_speed`. A missing animator is logged and skipped.
// Content: "_animator", "_animationName", "_speed" (1).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace kestrune {

class SetAnimatorAnimationSpeed : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<SetAnimatorAnimationSpeed>& c);

private:
    engine::Ref<engine::Animator> _animator;
    std::string _animationName;
    float _speed = 1.0f;
};

}  // namespace kestrune
