/*
 * Asks the scene's sound board for a laser shot on enable; the interval is used up even without a
 * board.
 */
#include "units/sound/PlayLazerRifleSound.h"

#include "engine/core/Time.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

void PlayLazerRifleSound::OnEnable() {
    const float now = engine::Time::timeSinceLevelLoad;
    if (!(now > _lastPlayTime + kInterval)) return;
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayLazerRifleSound();
    _lastPlayTime = now;
}

}  // namespace kestrune
