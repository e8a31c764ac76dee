#pragma once
// The play state of one clip of an Animation: read and written by game code (a random start time for
// running clips), read by the renderer (which clip plays, and where).
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationState {
public:
    std::string name;
    float time = 0.0f;    // play time: seconds since the clip started, growing past length while it loops
    float speed = 1.0f;   // multiplies the frame time; starts at the clip's speed
    float length = 1.0f;  // seconds, always positive
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing
    float weight = 0.0f;   // 1 for the clip that plays (no blending is computed)

    // time / length: grows past 1 while a looping clip loops.
    float normalizedTime() const { return time / length; }
    void SetNormalizedTime(float value) { time = value * length; }
    // The time inside the clip that `time` shows under the wrap mode.
    float localTime() const;
    // The clip as the player uses it (length and event times already checked).
    const AnimationClip& clip() const { return _clip; }

private:
    friend class Animation;
    AnimationClip _clip;
};

}  // namespace engine
