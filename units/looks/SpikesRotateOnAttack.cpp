/*
 * Runs a spinning weapon as a small state machine: Update calls the stored action, and each action
 * reads the unit's IsAttacking to decide whether to hand over to the other. The spin action also
 * raises the sound volume and, once that is at its limit, advances the timer that leads to Splat.
 * Start must run before the first Update so that an action is stored.
 */
#include "units/looks/SpikesRotateOnAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "units/character/Character.h"
#include "units/sound/GameSounds.h"

namespace kestrune {

void SpikesRotateOnAttack::Reflect(engine::ClassBuilder<SpikesRotateOnAttack>& c) {
    c.Field("_direction", &SpikesRotateOnAttack::_direction)
        .Field("_character", &SpikesRotateOnAttack::_character)
        .Field("_audioSource", &SpikesRotateOnAttack::_audioSource)
        .Field("_maxVolme", &SpikesRotateOnAttack::_maxVolme);
}

void SpikesRotateOnAttack::Start() {
    if (!_character)
        engine::Debug::LogErrorf("SpikesRotateOnAttack on '{}': no _character set; the weapon never spins",
                                 gameObject()->name);
    StartActionIdle();
}

void SpikesRotateOnAttack::Update() { _currentAction(); }

void SpikesRotateOnAttack::StartActionIdle() {
    _currentAction = engine::StoredAction<SpikesRotateOnAttack>(this, &SpikesRotateOnAttack::ActionIdle);
}

void SpikesRotateOnAttack::StartActionSpin() {
    _currentAction = engine::StoredAction<SpikesRotateOnAttack>(this, &SpikesRotateOnAttack::ActionSpin);
}

// An absent character counts as not attacking, so a spinning weapon drops back to idle when its
// unit is gone.
bool SpikesRotateOnAttack::CharacterAttacking() const {
    const Character* character = _character.get();
    return character && character->IsAttacking;
}

void SpikesRotateOnAttack::ActionIdle() {
    // The new action first runs at the next Update, so this step still fades the sound.
    if (CharacterAttacking()) StartActionSpin();
    engine::AudioSource* source = _audioSource.get();
    // With a 0.02 s frame each step takes 0.04 off the volume, so a full 1.0 fades in about half a
    // second.
    if (source && source->volume() > 0.0f) source->SetVolume(source->volume() - kFadeRate * engine::Time::deltaTime);
}

void SpikesRotateOnAttack::ActionSpin() {
    const float dt = engine::Time::deltaTime;
    transform()->Rotate(_direction * dt, engine::Space::Self);

    if (!CharacterAttacking()) StartActionIdle();

    if (engine::AudioSource* source = _audioSource.get()) {
        if (source->volume() < _maxVolme) {
            // Stops at the designer's level; a level the source cannot reach (above 1) is never reached.
            source->SetVolume(engine::Mathf::Min(source->volume() + kFadeRate * dt, _maxVolme));
        } else {
            // The frame in which the volume reaches its limit does not count; timing begins with
            // the next one.
            _splatTimer += dt;
        }
    }

    if (_splatTimer > _splatInterval) {
        _splatTimer = 0.0f;
        // Drawn anew after each splat: a random value of 0.5 gives 0.65 s. Before the first splat
        // the wait is kFirstSplatInterval.
        _splatInterval = kSplatIntervalMin + kSplatIntervalSpread * engine::Random::value();
        Splat();
    }
}

void SpikesRotateOnAttack::Splat() {
    const engine::Vector3 position = transform()->position();
    // Played before the target checks, so a splat can be heard even when there is no target to
    // bleed.
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlaySplatSounds(position);

    const Character* character = _character.get();
    if (!character) return;
    const engine::Transform* target = character->currentTarget.get();
    if (!target) return;
    const Character* victim = target->gameObject()->GetComponent<Character>();
    if (!victim) return;
    if (const engine::GameObject* blood = victim->BloodTemplate())
        engine::Instantiate(blood, position, engine::Quaternion::identity);
}

}  // namespace kestrune
