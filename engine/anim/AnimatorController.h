#pragma once
// AnimatorController: a state machine shared by many Animators, stored as an asset
// (content/Assets/<name>.json, kind "AnimatorController"):
//
//   {"kind": "AnimatorController",
//    "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0, "events": [AnimationEvent...]}],
//    "defaultState": "Idle",                                   // empty or absent: the first state
//    "parameters": [{"name": "Attacking", "type": "Bool", "default": false}],   // type Bool or Trigger
//    "transitions": [{"from": "Idle", "to": "Attack",          // from: a state name or "Any"
//                     "conditions": [{"parameter": "Attacking", "value": true}],
//                     "hasExitTime": false, "exitTime": 1.0}]}
//
// A transition fires when every condition holds (the parameter has that value; a set trigger is true)
// and, with hasExitTime, once the state's normalised time reaches exitTime: in a looping state each time
// it passes exitTime + k (k = 0, 1, ...; 1 is the end of every loop), in a non-looping one from then on
// (exitTime above 1 counts as 1). Triggers named by the conditions are reset when it fires. "Any"
// transitions never fire into the state that is current. Event times are seconds of the state (AnimationClip.h).
//
// Checks, with an error line naming the controller, at the first use: state lengths (not positive: one
// frame) and event times (clamped) as for clips; duplicate state names (the first is used); an unknown
// default state (the first is used); a transition from or to an unknown state, naming an unknown
// parameter, or with neither conditions nor exit time: ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

struct AnimatorStateDef {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;

    static void Reflect(RecordBuilder<AnimatorStateDef>& r) {
        r.Field("name", &AnimatorStateDef::name)
            .Field("length", &AnimatorStateDef::length)
            .Field("loop", &AnimatorStateDef::loop)
            .Field("speed", &AnimatorStateDef::speed)
            .Field("events", &AnimatorStateDef::events);
    }
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;

    static void Reflect(RecordBuilder<AnimatorParameter>& r) {
        r.Field("name", &AnimatorParameter::name)
            .Field("type", &AnimatorParameter::type)
            .Field("default", &AnimatorParameter::defaultValue);
    }
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;

    static void Reflect(RecordBuilder<AnimatorCondition>& r) {
        r.Field("parameter", &AnimatorCondition::parameter).Field("value", &AnimatorCondition::value);
    }
};

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state

    static void Reflect(RecordBuilder<AnimatorTransition>& r) {
        r.Field("from", &AnimatorTransition::from)
            .Field("to", &AnimatorTransition::to)
            .Field("conditions", &AnimatorTransition::conditions)
            .Field("hasExitTime", &AnimatorTransition::hasExitTime)
            .Field("exitTime", &AnimatorTransition::exitTime);
    }
};

class AnimatorController : public Object {
public:
    static constexpr const char* kAny = "Any";

    std::vector<AnimatorStateDef> states;
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;

    static void Reflect(RecordBuilder<AnimatorController>& r) {
        r.Field("states", &AnimatorController::states)
            .Field("defaultState", &AnimatorController::defaultState)
            .Field("parameters", &AnimatorController::parameters)
            .Field("transitions", &AnimatorController::transitions);
    }

    // The checked form the Animators run, built at the first use.
    struct Compiled {
        struct Condition {
            int parameter;
            bool value;
        };
        struct Transition {
            int from;  // -1: any state
            int to;
            std::vector<Condition> conditions;
            bool hasExitTime;
            float exitTime;
        };
        std::vector<AnimatorStateDef> states;  // lengths and event times checked
        std::vector<int> hashes;               // Animator::StringToHash of each state's name
        std::vector<AnimatorParameter> parameters;
        std::vector<Transition> transitions;
        int defaultState = -1;  // -1 only when there are no states

        int FindState(std::string_view name) const;
        int FindParameter(std::string_view name) const;
    };
    const Compiled& compiled() const;

    // Code that edits the fields after the first use calls this; Animators then start over from the
    // default state with the default parameter values.
    void MarkChanged();
    std::uint64_t revision() const { return _revision; }

private:
    mutable Compiled _compiled;
    mutable bool _isCompiled = false;
    std::uint64_t _revision = 0;
};

}  // namespace engine
