#pragma once
// Clip time arithmetic shared by the clip player (Animation) and the state machine (Animator).
//
// Players keep "play time": seconds since the clip (state) started, growing past the length while it
// loops. Advancing from t0 to t1 meets the events whose occurrences lie in [t0, t1) (playing forwards)
// or (t1, t0] (backwards), plus t1 itself when the advance ended on a clamped clip's bound. Consecutive
// advances share their bounds, so every occurrence fires exactly once:
//   Once / ClampForever: an event at e occurs at e;
//   Loop:                at e + k·length, k = 0, 1, 2, ... (an event at 0 opens every loop);
//   PingPong:            at e + 2k·length and 2(k+1)·length − e (once per pass; the turning points once).
// Occurrences before play time 0 never fire.
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

// The length of a clip whose content gives none: one frame at 60 frames per second.
inline constexpr float kOneFrame = 1.0f / 60.0f;

struct EventHit {
    float at;           // play time of the occurrence
    std::size_t index;  // into the clip's events
};

struct TimeStep {
    float time;   // the new play time
    bool hitEnd;  // a Once / ClampForever clip arrived at its end (or at 0 playing backwards) in this step
};

// Moves play time `t` by `delta` seconds. Once and ClampForever clamp to [0, length]; looping modes run
// on. A time within 0.1 ms of a bound (the end, or a loop's turn) snaps to it, so that a clip played with
// steps that sum to its length ends on that step rather than one frame later.
TimeStep AdvanceTime(float t, float delta, float length, WrapMode mode);

// Appends the events met going from t0 to t1 to `out`, in the order play meets them. At most 64
// occurrences per event per call (a huge step over a tiny looping clip).
void CollectEventHits(const std::vector<AnimationEvent>& events, float length, WrapMode mode, float t0, float t1,
                      bool includeEnd, std::vector<EventHit>& out);

// The time inside the clip that play time `t` shows under `mode` (what a renderer samples).
float LocalTime(float t, float length, WrapMode mode);

// Content checks, each with an error line naming `owner` and `clip`: a length that is not positive (or
// not finite) becomes kOneFrame; event times outside [0, length] are clamped; events without a function
// are dropped; a speed that is not finite becomes 1.
float SanitizeLength(float length, std::string_view owner, std::string_view clip);
float SanitizeSpeed(float speed, std::string_view owner, std::string_view clip);
void SanitizeEvents(std::vector<AnimationEvent>& events, float length, std::string_view owner, std::string_view clip);

// Calls the event's method on every component of `go` (GameObject::SendMessage). Returns false when no
// component has a method of that name.
bool SendAnimationEvent(GameObject& go, const AnimationEvent& event);

}  // namespace engine
