#pragma once
// The animation service: advances every enabled player on an active object once per frame, at the
// Animate step (after timers and routines, before LateUpdate), clip players first, then state machines,
// each in the order they were enabled. Players join in OnEnable and leave in OnDisable, so World::Reset
// leaves the service empty.
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem final : public Subsystem {
public:
    static AnimationSystem& Get();

    void Add(Animation* player);
    void Remove(Animation* player);
    void Add(Animator* player);
    void Remove(Animator* player);
    std::size_t playerCount() const;

    void Animate(float dt) override;

private:
    AnimationSystem();
    ~AnimationSystem() override;

    // Removal during Animate leaves a null that is swept afterwards.
    std::vector<Animation*> _animations;
    std::vector<Animator*> _animators;
    bool _animating = false;
};

}  // namespace engine
