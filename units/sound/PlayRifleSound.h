#pragma once
// PlayRifleSound: a shot effect that plays its weapon's rifle sound (GameSounds::PlayRifleSound) each time
// its object is switched on, at most once per 0.3 s of scene time per component. `_lastPlayTime` starts
// at 0, so nothing plays in the first 0.3 s after the scene was loaded.
#include "engine/core/Component.h"
#include "units/character/WeaponType.h"

namespace kestrune {

class PlayRifleSound : public engine::Component {
public:
    static constexpr float kInterval = 0.3f;

    void OnEnable() override;

    static void Reflect(engine::ClassBuilder<PlayRifleSound>& c);

    // Content.
    WeaponType _weaponType = WeaponType::PistolA;

private:
    float _lastPlayTime = 0.0f;  // scene time of the last sound
};

}  // namespace kestrune
