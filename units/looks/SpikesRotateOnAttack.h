#pragma once
// SpikesRotateOnAttack: a weapon that spins while its unit attacks, with a whirring sound and blood.
// A two-state machine in `_currentAction`, run every frame (Start enters idle):
//   idle: when `_character` attacks, start spinning; the sound (if any) fades out at 2 per second.
//   spin: turn by `_direction` × frame time degrees about the own axes; when the unit stops attacking go
//         idle (the rest of this step still runs); with a sound: raise its volume by 2 per second up to
//         `_maxVolme`, and only once it is there advance `_splatTimer`. When `_splatTimer` exceeds
//         `_splatInterval`: timer := 0, interval := 0.4 + 0.5 × uniform (0.4 … 0.9 s), a splat sound at
//         the weapon (GameSounds), and a copy of the target's blood template at the weapon when the
//         current target is a unit that has one.
// `_splatTimer` is never reset on going idle. Without a sound source the timer never advances, so there
// is never a splat; a `_maxVolme` above the source's largest volume (1) never splats either.
// A missing `_character` is logged once at Start; the weapon then stays idle.
// Content: "_direction", "_character", "_audioSource", "_maxVolme" (1).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/StoredAction.h"

namespace engine {
class AudioSource;
}

namespace kestrune {

class Character;

class SpikesRotateOnAttack : public engine::Component {
public:
    static constexpr float kFadeRate = 2.0f;  // volume per second
    static constexpr float kFirstSplatInterval = 1.0f;
    static constexpr float kSplatIntervalMin = 0.4f;
    static constexpr float kSplatIntervalSpread = 0.5f;

    void Start() override;
    void Update() override;

    void StartActionIdle();
    void StartActionSpin();
    bool spinning() const { return _currentAction.Is(&SpikesRotateOnAttack::ActionSpin); }
    float splatTimer() const { return _splatTimer; }
    float splatInterval() const { return _splatInterval; }

    static void Reflect(engine::ClassBuilder<SpikesRotateOnAttack>& c);

private:
    void ActionIdle();
    void ActionSpin();
    bool CharacterAttacking() const;
    void Splat();

    engine::Vector3 _direction;
    engine::StoredAction<SpikesRotateOnAttack> _currentAction;
    engine::Ref<Character> _character;
    engine::Ref<engine::AudioSource> _audioSource;
    float _maxVolme = 1.0f;
    float _splatInterval = kFirstSplatInterval;
    float _splatTimer = 0.0f;
};

}  // namespace kestrune
