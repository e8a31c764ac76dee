#pragma once
// The records content writes for clips (the clip player's `clips` field and the states of an
// AnimatorController share the event record).
//
//   AnimationEvent  {"time": 0.4, "function": "OnShoot", "intParameter": 0, "floatParameter": 0.0,
//                    "stringParameter": ""}
//   AnimationClip   {"name": "Attacking", "length": 0.8, "wrapMode": "Once", "speed": 1.0, "events": [...],
//                    "curves": [...]}
//   AnimationCurve  {"path": "Body/ArmR", "property": "rotation.x", "keys": [[0, -20], [0.4, 60], [0.8, -20]]}
//
// `time` is in seconds of the clip (0 .. length). The event calls the method registered under `function`
// on every component of the player's object; the argument is the parameter whose type matches the
// method of the first component that has it (int, float, string; bool takes intParameter != 0).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

// What a curve moves on the transform at its path: a component of the local position (metres), of the
// local Euler angles (degrees) or of the local scale.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

// One animated value: keys of (time in seconds of the clip, value), in time order, blended linearly
// between keys and held before the first and after the last. `path` names a transform below the clip
// player's object by child names ("Body/ArmR"; "" is the object itself).
struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::RotationX;
    std::vector<Vector2> keys;

    float Evaluate(float time) const;

    static void Reflect(RecordBuilder<AnimationCurve>& r) {
        r.Field("path", &AnimationCurve::path)
            .Field("property", &AnimationCurve::property)
            .Field("keys", &AnimationCurve::keys);
    }
};

// How a clip's time runs on past its length.
//   Once:         plays to the end, then stops (no longer playing) and rewinds to 0.
//   Loop:         starts again at 0, forever.
//   PingPong:     plays forwards, then backwards, forever.
//   ClampForever: holds the last frame and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;

    static void Reflect(RecordBuilder<AnimationEvent>& r) {
        r.Field("time", &AnimationEvent::time)
            .Field("function", &AnimationEvent::functionName)
            .Field("intParameter", &AnimationEvent::intParameter)
            .Field("floatParameter", &AnimationEvent::floatParameter)
            .Field("stringParameter", &AnimationEvent::stringParameter);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds; not positive: one frame (with an error line)
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1.0f;  // the initial speed of the clip's state
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurve> curves;

    static void Reflect(RecordBuilder<AnimationClip>& r) {
        r.Field("name", &AnimationClip::name)
            .Field("length", &AnimationClip::length)
            .Field("wrapMode", &AnimationClip::wrapMode)
            .Field("speed", &AnimationClip::speed)
            .Field("events", &AnimationClip::events)
            .Field("curves", &AnimationClip::curves);
    }
};

}  // namespace engine
