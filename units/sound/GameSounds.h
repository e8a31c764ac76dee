#pragma once
// GameSounds: the battle scene's sound board. Units, projectiles, sound scripts and buttons ask it for a
// sound by purpose; it plays a random clip of the matching pool (a SoundsGroup) or a plain source. It
// publishes itself in `Instance` before its first frame; every caller goes through `Instance` and does
// nothing when a scene has no board (the networked battle, most tests).
//
// Rate limits, on the scene time t (seconds since the scene was loaded; strict comparisons):
// - PlayAttackSound: group −1 plays nothing. Otherwise it plays only when t > lastAttackSoundTime + 0.03,
//   and then lastAttackSoundTime := t. At most one attack sound starts per 0.03 s, whoever asks.
// - PlayRifleSound: never held back, but when t > lastAttackSoundTime + 0.03 it sets
//   lastAttackSoundTime := t first, so rifle fire holds melee sounds back for 0.03 s.
// - PlayGrenadeBounce: plays only when t > lastGrenadeSoundTime + 0.23, then lastGrenadeSoundTime := t.
// Both times start at 0, so nothing of either kind plays in the scene's first 0.03 s / 0.23 s.
//
// Rifle and laser shots get a pitch of 0.7 + 0.5 × a uniform value in 0 … 1. An attack group that is not
// an index of `_attackSounds`, a weapon type outside 0 … 10 and a pool that content left empty log an
// error and play nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioSource;
}

namespace kestrune {

class SoundsGroup;

class GameSounds : public engine::Component {
public:
    static constexpr float kAttackSoundInterval = 0.03f;
    static constexpr float kGrenadeSoundInterval = 0.23f;

    inline static engine::Ref<GameSounds> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PlayButtonSound();
    void PlayVictorySound();
    void PlayAttackSound(int group, float pitch);
    void PlayRifleSound(int weaponType);
    void PlayLazerRifleSound();
    void PlayGrenadeBounce();
    void PlaySwordSounds(const engine::Vector3& position);
    void PlaySplatSounds(const engine::Vector3& position);
    void PlaySoldierReadySound(float pitch);
    void PlayCyberReadySound(float pitch);
    void BattleStartSound(float pitch);
    void PlayRobotReadySound();
    void PlayGoblinReadySound();
    void PlayWizardReadySound();

    // The pool of a weapon type, or nullptr outside 0 … 10.
    SoundsGroup* WeaponPool(int weaponType) const;

    float lastAttackSoundTime = 0.0f;
    float lastGrenadeSoundTime = 0.0f;

    static void Reflect(engine::ClassBuilder<GameSounds>& c);

    // Content: plain sources.
    engine::Ref<engine::AudioSource> _buttonSound;
    engine::Ref<engine::AudioSource> _robotReadySound;
    engine::Ref<engine::AudioSource> _goblinReadySound;
    engine::Ref<engine::AudioSource> _wizardReadySound;
    // Content: pools.
    engine::Ref<SoundsGroup> _soldierReadySound;
    engine::Ref<SoundsGroup> _cyberReadySound;
    engine::Ref<SoundsGroup> _winSounds;
    engine::Ref<SoundsGroup> _swordSounds;
    engine::Ref<SoundsGroup> _splatSounds;
    engine::Ref<SoundsGroup> _battleStartSound;
    engine::Ref<SoundsGroup> _lazerRifleounds;
    engine::Ref<SoundsGroup> _grenadeSounds;
    // Content: attack-sound groups, indexed by the group number units and scripts carry.
    std::vector<engine::Ref<SoundsGroup>> _attackSounds;
    // Content: one pool per WeaponType, in its order.
    engine::Ref<SoundsGroup> _pistolASounds;
    engine::Ref<SoundsGroup> _pistolBSounds;
    engine::Ref<SoundsGroup> _AK47Sounds;
    engine::Ref<SoundsGroup> _AKSUSounds;
    engine::Ref<SoundsGroup> _M249Sounds;
    engine::Ref<SoundsGroup> _MAC10Sounds;
    engine::Ref<SoundsGroup> _MP5KSounds;
    engine::Ref<SoundsGroup> _ShotgunASounds;
    engine::Ref<SoundsGroup> _ShotgunBSounds;
    engine::Ref<SoundsGroup> _SVDSounds;
    engine::Ref<SoundsGroup> _M4Sounds;

private:
    // The pool, or nullptr with an error naming `field` when content left it empty.
    SoundsGroup* Pool(const engine::Ref<SoundsGroup>& pool, const char* field) const;
    void PlaySource(const engine::Ref<engine::AudioSource>& source, const char* field) const;
    static float RiflePitch();
};

}  // namespace kestrune
