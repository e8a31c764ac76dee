#pragma once
// Animator: the state-machine player. It runs one layer (0) of an AnimatorController asset: the current
// state, its play time, the parameter values and the state's events. There is no skeleton to pose.
//
// Content fields: "controller" (an AnimatorController asset, AnimatorController.h), "speed" (multiplies
// every state's speed; default 1).
//
// Each frame, at the Animate step: the current state's time advances by Time::deltaTime × state speed ×
// speed (looping states run on past their length, others stop at it), its events fire as clip events do
// (ClipTimeline.h), then the first transition in content order whose conditions hold fires (at most one
// per frame), entering its target state at time 0. Without a controller (an error line at Start) the
// Animator does nothing; parameter reads give false.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    int shortNameHash = 0;     // Animator::StringToHash(name)
    float normalizedTime = 0;  // time / length: grows past 1 while a looping state loops (2.5 = middle of
                               // the third loop); holds at 1 at the end of a non-looping state
    float length = 0;          // seconds
    bool loop = false;
    float speed = 0;            // the state's speed
    float speedMultiplier = 0;  // the Animator's speed

    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    float speed = 1.0f;

    static void Reflect(ClassBuilder<Animator>& c);

    // Unknown parameters log a warning once per name and change nothing (reads give false).
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // Jumps to `stateName` at `normalizedTime` (clamped to 0..1 for a non-looping state), also when it is
    // the current state. Layer -1 means layer 0, the only one. An unknown state or layer logs a warning
    // and changes nothing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);

    // A stable 32-bit hash of a name (FNV-1a), for AnimatorStateInfo::shortNameHash.
    static int StringToHash(std::string_view name);

    // For the renderer: the current state (nullptr without controller or states) and its play time in
    // seconds since it was entered.
    const AnimatorStateDef* currentState();
    float stateTime() const { return _time; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // One frame of play (AnimationSystem).
    void Advance(float dt);

private:
    void PlayState(std::string name) { Play(name); }
    void SetTriggerByName(std::string name) { SetTrigger(name); }
    bool Bind();  // follows the controller (and its revision); false when there is nothing to run
    int Parameter(const std::string& name);
    bool ExitTimeReached(const AnimatorController::Compiled::Transition& t, bool loop, float n0, float n1) const;
    std::string Owner() const;

    Ref<AnimatorController> _bound;
    std::uint64_t _boundRevision = 0;
    int _state = -1;
    float _time = 0.0f;
    std::vector<char> _values;  // per parameter
    std::uint64_t _serial = 0;  // bumped by every change that should cut short an event burst
    std::set<std::string> _warned;
    bool _loggedMissing = false;
};

}  // namespace engine
