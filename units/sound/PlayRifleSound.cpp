/*
 * Requests a rifle shot from the sound board on enable; the interval is counted per component, so
 * several shooters can sound within the same 0.3 s.
 */
#include "units/sound/PlayRifleSound.h"

#include "engine/core/Time.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

void PlayRifleSound::OnEnable() {
    const float now = engine::Time::timeSinceLevelLoad;
    if (!(now > _lastPlayTime + kInterval)) return;
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlayRifleSound(static_cast<int>(_weaponType));
    _lastPlayTime = now;
}

void PlayRifleSound::Reflect(engine::ClassBuilder<PlayRifleSound>& c) {
    c.Field("_weaponType", &PlayRifleSound::_weaponType);
}

}  // namespace kestrune
