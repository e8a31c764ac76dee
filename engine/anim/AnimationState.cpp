/*
 * Maps a state's play time into its clip by wrap mode.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/ClipTimeline.h"

namespace engine {

float AnimationState::localTime() const { return LocalTime(time, length, wrapMode); }

}  // namespace engine
