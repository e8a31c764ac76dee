/*
 * Requests an attack sound with a randomised pitch on enable, behind a time limit of its own that
 * comes before the board's shared one.
 */
#include "units/sound/PlayPlayAttackSoundGroup.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

void PlayPlayAttackSoundGroup::OnEnable() {
    const float now = engine::Time::timeSinceLevelLoad;
    if (!(now > _lastPlayTime + kInterval)) return;
    // With the defaults a draw of 0.5 gives 0.8 + 0.4 · 0.5 = 1.0.
    if (GameSounds* sounds = GameSounds::Instance.get())
        sounds->PlayAttackSound(_soundsGroup, _pitchMin + _pitchAddRandomMultiplier * engine::Random::value());
    _lastPlayTime = now;
}

void PlayPlayAttackSoundGroup::Reflect(engine::ClassBuilder<PlayPlayAttackSoundGroup>& c) {
    c.Field("_soundsGroup", &PlayPlayAttackSoundGroup::_soundsGroup)
        .Field("_pitchMin", &PlayPlayAttackSoundGroup::_pitchMin)
        .Field("_pitchAddRandomMultiplier", &PlayPlayAttackSoundGroup::_pitchAddRandomMultiplier);
}

}  // namespace kestrune
