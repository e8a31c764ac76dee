#pragma once
// FPSCounter: shows a smoothed frame rate as a whole number on `_textFps`. Each frame the smoothed frame
// time moves a tenth of the way to the frame's scaled time, and the label shows 1 / that time truncated
// toward zero (starting from 0, the first frame shows ten times the real rate). While the game is paused
// (frame time 0) the label keeps its last value; the shown rate is capped at kMaxShown.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace kestrune {

class FPSCounter : public engine::Component {
public:
    static constexpr int kMaxShown = 99999;

    void Update() override;

    float smoothedDelta() const { return _smoothedDelta; }

    static void Reflect(engine::ClassBuilder<FPSCounter>& c);

private:
    engine::Ref<engine::Text> _textFps;
    float _smoothedDelta = 0.0f;
};

}  // namespace kestrune
