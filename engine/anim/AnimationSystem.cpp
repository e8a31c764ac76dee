/*
 * Drives the registered clip players and state machines once per frame from two pointer lists.
 * Animate advances the clip players, sets the poses still queued, then advances the state
 * machines. Entries removed while it runs become null, and both lists are swept once the loops are
 * done.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Jobs.h"
#include "engine/core/ParallelPose.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* p) {
    if (std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}
// Erasing during Animate would shift later players down one index, and the running loop would skip
// one. A player added again before the sweep gets a new slot at the end.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* p, bool animating) {
    auto it = std::find(list.begin(), list.end(), p);
    if (it == list.end()) return;
    if (animating)
        *it = nullptr;
    else
        list.erase(it);
}
}  // namespace

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem system;
    return system;
}

AnimationSystem::AnimationSystem() { World::Get().AddSubsystem(this, SubsystemOrder::Animation); }
AnimationSystem::~AnimationSystem() { World::Get().RemoveSubsystem(this); }

void AnimationSystem::Add(Animation* player) { AddOnce(_animations, player); }
void AnimationSystem::Remove(Animation* player) { RemoveFrom(_animations, player, _animating); }
void AnimationSystem::Add(Animator* player) { AddOnce(_animators, player); }
void AnimationSystem::Remove(Animator* player) { RemoveFrom(_animators, player, _animating); }

std::size_t AnimationSystem::playerCount() const {
    auto live = [](const auto& list) { return std::count_if(list.begin(), list.end(), [](auto* p) { return p; }); };
    return static_cast<std::size_t>(live(_animations) + live(_animators));
}

void AnimationSystem::Animate(float dt) {
    // The players' poses are set together on the workers after the serial advance: have them up by then.
    if (static_cast<int>(_animations.size()) >= minParallelPoses) Jobs::WakeUp();
    _animating = true;
    // By index: event handlers may enable players (appended, advanced this frame) or disable them.
    for (std::size_t i = 0; i < _animations.size(); ++i)
        if (Animation* a = _animations[i]) a->Advance(dt);
    FlushPoses();
    for (std::size_t i = 0; i < _animators.size(); ++i)
        if (Animator* a = _animators[i]) a->Advance(dt);
    _animating = false;
    std::erase(_animations, nullptr);
    std::erase(_animators, nullptr);
}

void AnimationSystem::FlushPoses() {
    if (_posing.empty()) return;
    std::vector<Animation*> posing;
    // The queue is emptied before any pose is applied, so a flush reached from within this one
    // does not apply the same poses again.
    posing.swap(_posing);
    std::vector<const Transform*> roots;
    roots.reserve(posing.size());
    // roots[i] belongs to posing[i]; the index handed to the lambda relies on both lists having
    // the same order.
    for (Animation* a : posing) roots.push_back(a->transform()->root());
    ParallelUnderRoots(roots, minParallelPoses, [&](int i) { posing[static_cast<std::size_t>(i)]->ApplyPose(); });
}

}  // namespace engine
