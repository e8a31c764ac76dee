#pragma once
// The animation service: advances every enabled player on an active object once per frame, at the
// Animate step (after timers and routines, before LateUpdate), clip players first, then state machines,
// each in the order they were enabled. Players join in OnEnable and leave in OnDisable, so World::Reset
// leaves the service empty.
//
// The clip players' poses are set in batches on the engine's worker threads (Jobs.h): a player's pose
// waits until a clip event is about to be handled, a player reads a rest pose or the state machines
// run, and then every waiting pose is set. So whatever runs sees every earlier player posed, as if
// each had posed right after its own step. Players under one root pose on one thread, in order, and
// the pose watches they raise are heard afterwards on the calling thread, in the players' order.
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

    // Fewest waiting poses worth spreading over the threads (tests lower it).
    inline static int minParallelPoses = 64;
    // A player whose pose is to be set before anything else reads it (Animation::Advance).
    void QueuePose(Animation* player) { _posing.push_back(player); }
    // Sets every waiting pose.
    void FlushPoses();

private:
    AnimationSystem();
    ~AnimationSystem() override;

    // Removal during Animate leaves a null that is swept afterwards.
    std::vector<Animation*> _animations;
    std::vector<Animator*> _animators;
    bool _animating = false;
    std::vector<Animation*> _posing;
};

}  // namespace engine
