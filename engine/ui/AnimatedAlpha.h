#pragma once
// AnimatedAlpha: makes the states of an Animator visible on a UI subtree. The Animator (on the same
// object) only keeps states and times; this component, after the frame's animation step (LateUpdate),
// sets the alpha of the CanvasGroup on its object from the curve listed for the current state: linear
// between keys (seconds into the state, alpha), the first key's alpha before it and the last one's
// after it; a looping state repeats its curve. The curve moves the alpha the group had when the state
// began (or began again): it is shifted by that alpha minus the curve's first key, then clamped to
// 0 … 1, so closing a panel that is already closed shows nothing and opening an open one keeps it
// open. States without a curve leave the group as it is. The group takes pointers and presses only
// while its alpha is above 0, so a faded-out panel lets clicks through to what is behind it.
//
// Content: {"type": "AnimatedAlpha", "curves": [{"state": "ObjectivesUIAppear", "keys": [[0, 0], [0.2, 1]]}]}
// Without an Animator or a CanvasGroup on the object it does nothing (one error line).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct AlphaCurve {
    std::string state;
    std::vector<Vector2> keys;  // (seconds, alpha), in time order

    // The alpha at `seconds` into the state.
    float Evaluate(float seconds) const;
    static void Reflect(RecordBuilder<AlphaCurve>& r);
};

class AnimatedAlpha : public Component {
public:
    std::vector<AlphaCurve> curves;

    void LateUpdate() override;
    static void Reflect(ClassBuilder<AnimatedAlpha>& c);

private:
    bool _reported = false;
    std::string _state;     // the state seen last frame
    float _seconds = 0.0f;  // and how far into it
    float _offset = 0.0f;   // start alpha minus the curve's first key, for the current state
};

}  // namespace engine
