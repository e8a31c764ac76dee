/*
 * Adds up frame time and, once it passes the drawn wait, asks the shared sound board for a sound
 * and draws the next wait.
 */
#include "meta/sounds/PlaySoundsAtInterval.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

void PlaySoundsAtInterval::Start() { nextPlayTime = static_cast<float>(engine::Random::Range(1, 4)); }

void PlaySoundsAtInterval::Update() {
    timer += engine::Time::deltaTime;
    if (!(timer > nextPlayTime)) return;
    // Without a sound board the sound is skipped, but the count still restarts, so missed sounds
    // are not made up later.
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayAttackSound(_soundsGroup, 1.0f);
    timer = 0.0f;
    nextPlayTime = engine::Random::Range(_timerMin, _timerMax);
}

void PlaySoundsAtInterval::Reflect(engine::ClassBuilder<PlaySoundsAtInterval>& c) {
    c.Field("_soundsGroup", &PlaySoundsAtInterval::_soundsGroup)
        .Field("_timerMin", &PlaySoundsAtInterval::_timerMin)
        .Field("_timerMax", &PlaySoundsAtInterval::_timerMax);
}

}  // namespace kestrune
