/*
 * Averages the frame rate over short intervals and publishes it to a label and a shared value.
 * Start arms the countdown, and Update gathers one rate per frame until it runs out, then
 * publishes and starts afresh.
 */
#include "meta/settings/HUDFPS.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace kestrune {

void HUDFPS::Start() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) {
        engine::Debug::Log("UtilityFramesPerSecond needs a Text component!");
        SetEnabled(false);
        return;
    }
    if (!_text) _text = label;
    timeLeft = updateInterval;
}

engine::Color HUDFPS::ColorFor(float rate) {
    if (rate < 10.0f) return engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    if (rate < 30.0f) return engine::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
    return engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
}

void HUDFPS::Update() {
    const float dt = engine::Time::deltaTime;
    // A paused frame has no time: timeScale / dt would be 0 / 0 and spoil the whole next measurement.
    if (!(dt > 0.0f)) return;
    timeLeft -= dt;
    // At timeScale 2 a real frame of 0.02 s has dt 0.04, and 2 / 0.04 gives the real 50.
    accumulated += engine::Time::timeScale / dt;
    ++frames;
    // The interval ends on the first frame that reaches zero; the overshoot is dropped when
    // timeLeft is set anew.
    if (timeLeft > 0.0f) return;
    fps = accumulated / static_cast<float>(frames);
    if (engine::Text* text = _text.get()) {
        text->text = fmt::format("{:.2f} FPS", fps);
        text->color = ColorFor(fps);
    }
    accumulated = 0.0f;
    frames = 0;
    timeLeft = updateInterval;
}

void HUDFPS::Reflect(engine::ClassBuilder<HUDFPS>& c) {
    c.Field("updateInterval", &HUDFPS::updateInterval).Field("_text", &HUDFPS::_text);
}

}  // namespace kestrune
