#pragma once
// HUDFPS: measures the frame rate over intervals of `updateInterval` seconds of scaled time, shows it on a
// text label ("60.00 FPS", red below 10, yellow below 30, green from 30) and publishes it in the static
// `fps`, which the summoning units read (they summon only while it is above 14).
//
// Each frame adds timeScale / deltaTime (the real rate of that frame, at any time scale but 0) to the
// running sum; when the interval has run out, `fps` := the mean over its frames. Frames with no scaled
// time (a paused game) neither count nor end an interval, so a pause cannot spoil the next value.
// Headless runs measure the same way: with a fixed frame time dt the value is 1 / dt.
//
// `_text` defaults to the label on the component's own object; with no label there the component logs
// "UtilityFramesPerSecond needs a Text component!" and switches itself off. `fps` is 0 until the first
// measurement of the process.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "model/PublishedState.h"

namespace engine {
class Text;
}

namespace kestrune {

class HUDFPS : public engine::Component {
public:
    inline static float& fps = HUDFPSState::fps;  // in model/ for the summoning units

    float updateInterval = 0.5f;

    void Start() override;
    void Update() override;

    // The label colour for a measured rate.
    static engine::Color ColorFor(float rate);

    static void Reflect(engine::ClassBuilder<HUDFPS>& c);

private:
    engine::Ref<engine::Text> _text;
    float accumulated = 0.0f;
    int frames = 0;
    float timeLeft = 0.0f;
};

}  // namespace kestrune
