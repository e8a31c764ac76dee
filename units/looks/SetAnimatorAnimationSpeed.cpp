/*
 * Starts one animation state at a chosen playback rate when the object starts, and leaves the
 * animator to run by itself afterwards.
 */
#include "units/looks/SetAnimatorAnimationSpeed.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace kestrune {

void SetAnimatorAnimationSpeed::Reflect(engine::ClassBuilder<SetAnimatorAnimationSpeed>& c) {
    c.Field("_animator", &SetAnimatorAnimationSpeed::_animator)
        .Field("_animationName", &SetAnimatorAnimationSpeed::_animationName)
        .Field("_speed", &SetAnimatorAnimationSpeed::_speed);
}

void SetAnimatorAnimationSpeed::Start() {
    engine::Animator* animator = _animator.get();
    if (!animator) {
        engine::Debug::LogErrorf("SetAnimatorAnimationSpeed on '{}': no _animator set", gameObject()->name);
        return;
    }
    animator->Play(_animationName, 0, 0.0f);
    // The rate is set on the animator, not on the state, so states played later keep it as well.
    animator->speed = _speed;
}

}  // namespace kestrune
