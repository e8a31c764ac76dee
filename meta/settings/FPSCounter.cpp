#include "meta/settings/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace kestrune {

void FPSCounter::Update() {
    const float dt = engine::Time::deltaTime;
    _smoothedDelta += (dt - _smoothedDelta) * 0.1f;
    if (dt <= 0.0f || !_textFps) return;
    // After a pause the smoothed time starts near 0: cap the rate rather than overflow the integer.
    const float rate = _smoothedDelta > 0.0f ? 1.0f / _smoothedDelta : static_cast<float>(kMaxShown);
    const int shown = rate >= static_cast<float>(kMaxShown) ? kMaxShown : static_cast<int>(rate);
    _textFps->text = std::to_string(shown);
}

void FPSCounter::Reflect(engine::ClassBuilder<FPSCounter>& c) { c.Field("_textFps", &FPSCounter::_textFps); }

}  // namespace kestrune
