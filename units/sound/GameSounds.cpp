/*
 * Turns a request for a sound by purpose into a random clip from one pool, or into Play on a plain
 * source. A pool is reached through Pool, which logs an empty reference, through an index into
 * _attackSounds, or through WeaponPool, which leaves the logging to its caller. Attack and rifle
 * requests share lastAttackSoundTime, grenade bounces keep a time of their own, and the other
 * requests have no time limit here. Awake has to run before callers look up Instance, and
 * OnDestroy withdraws it again.
 */
#include "units/sound/GameSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "units/character/WeaponType.h"
#include "units/sound/SoundsGroup.h"

namespace kestrune {

namespace {
// The last-played times of a new board also start at 0, so both sides of each comparison count
// from the scene's load.
float SceneTime() { return engine::Time::timeSinceLevelLoad; }
}  // namespace

// A board that wakes later replaces the earlier one without a message.
void GameSounds::Awake() { Instance = this; }

void GameSounds::OnDestroy() {
    // Only the published board clears the reference; if a second board has taken over Instance,
    // destroying the first must leave the second reachable.
    if (Instance.get() == this) Instance = nullptr;
}

// Logs on every failed request, not just the first; `field` serves only the message, so it has to
// match the member passed beside it.
SoundsGroup* GameSounds::Pool(const engine::Ref<SoundsGroup>& pool, const char* field) const {
    SoundsGroup* group = pool.get();
    if (!group) engine::Debug::LogErrorf("GameSounds on '{}': {} is not set; nothing plays", gameObject()->name, field);
    return group;
}

void GameSounds::PlaySource(const engine::Ref<engine::AudioSource>& source, const char* field) const {
    if (engine::AudioSource* s = source.get())
        s->Play();
    else
        engine::Debug::LogErrorf("GameSounds on '{}': {} is not set; nothing plays", gameObject()->name, field);
}

// A draw of 0.4 gives 0.7 + 0.5 · 0.4 = 0.9; the result lies between 0.7 and 1.2, so repeated
// shots do not sound identical.
float GameSounds::RiflePitch() { return 0.7f + 0.5f * engine::Random::value(); }

void GameSounds::PlayButtonSound() { PlaySource(_buttonSound, "_buttonSound"); }
void GameSounds::PlayRobotReadySound() { PlaySource(_robotReadySound, "_robotReadySound"); }
void GameSounds::PlayGoblinReadySound() { PlaySource(_goblinReadySound, "_goblinReadySound"); }
void GameSounds::PlayWizardReadySound() { PlaySource(_wizardReadySound, "_wizardReadySound"); }

void GameSounds::PlayVictorySound() {
    if (SoundsGroup* g = Pool(_winSounds, "_winSounds")) g->PlayRandomSound();
}

void GameSounds::PlayAttackSound(int group, float pitch) {
    // Tested before the index check below, so that -1 means a silent "no sound" and is not logged
    // as a bad group.
    if (group == -1) return;
    const float now = SceneTime();
    // After a sound at 10.00 a request at 10.02 is dropped and one at 10.05 goes on. Since this
    // test comes first, a bad group inside the interval is dropped without a log.
    if (!(now > lastAttackSoundTime + kAttackSoundInterval)) return;
    if (group < 0 || group >= static_cast<int>(_attackSounds.size())) {
        engine::Debug::LogErrorf("GameSounds.PlayAttackSound: group {} is not an index of _attackSounds (0 … {})",
                                 group, static_cast<int>(_attackSounds.size()) - 1);
        return;
    }
    SoundsGroup* g = _attackSounds[static_cast<std::size_t>(group)].get();
    if (!g) {
        engine::Debug::LogErrorf("GameSounds on '{}': _attackSounds[{}] is not set; nothing plays", gameObject()->name,
                                 group);
        return;
    }
    g->PlayRandomSound(pitch);
    // Reached only when a pool was found, so a failed request does not hold back the next one. It
    // also runs when every voice of the pool was busy, because PlayRandomSound does not report
    // that.
    lastAttackSoundTime = now;
}

// Returns the bare reference without logging, so nullptr means either a number with no case or a
// pool left empty. PlayRifleSound checks the range first, which lets its two errors tell these
// apart.
SoundsGroup* GameSounds::WeaponPool(int weaponType) const {
    switch (static_cast<WeaponType>(weaponType)) {
        case WeaponType::PistolA:
            return _pistolASounds.get();
        case WeaponType::PistolB:
            return _pistolBSounds.get();
        case WeaponType::AK47:
            return _AK47Sounds.get();
        // The enumerator and the field spell this pair differently; content binds under the
        // field's spelling.
        case WeaponType::ASKU:
            return _AKSUSounds.get();
        case WeaponType::M249:
            return _M249Sounds.get();
        case WeaponType::MAC10:
            return _MAC10Sounds.get();
        case WeaponType::MP5K:
            return _MP5KSounds.get();
        case WeaponType::ShotgunA:
            return _ShotgunASounds.get();
        case WeaponType::ShotgunB:
            return _ShotgunBSounds.get();
        case WeaponType::SVD:
            return _SVDSounds.get();
        case WeaponType::M4:
            return _M4Sounds.get();
    }
    return nullptr;
}

void GameSounds::PlayRifleSound(int weaponType) {
    const float now = SceneTime();
    // Inside the interval the shot still sounds but does not push the shared time on. With the
    // time at 5.00, a shot at 5.02 leaves it there and one at 5.04 sets it to 5.04, so attack
    // sounds wait until after 5.07. This comes before the checks, so a shot that then fails them
    // claims the time too.
    if (now > lastAttackSoundTime + kAttackSoundInterval) lastAttackSoundTime = now;
    if (weaponType < 0 || weaponType >= kWeaponTypeCount) {
        engine::Debug::LogErrorf("GameSounds.PlayRifleSound: weapon type {} is not one of 0 … {}; nothing plays",
                                 weaponType, kWeaponTypeCount - 1);
        return;
    }
    SoundsGroup* g = WeaponPool(weaponType);
    if (!g) {
        engine::Debug::LogErrorf("GameSounds on '{}': the pool of weapon type {} is not set; nothing plays",
                                 gameObject()->name, weaponType);
        return;
    }
    g->PlayRandomSound(RiflePitch());
}

// Leaves lastAttackSoundTime alone, so laser shots, unlike rifle shots, do not hold attack sounds
// back.
void GameSounds::PlayLazerRifleSound() {
    if (SoundsGroup* g = Pool(_lazerRifleounds, "_lazerRifleounds")) g->PlayRandomSound(RiflePitch());
}

void GameSounds::PlayGrenadeBounce() {
    const float now = SceneTime();
    // After a bounce at 8.00, one at 8.20 is silent and one at 8.25 plays.
    if (!(now > lastGrenadeSoundTime + kGrenadeSoundInterval)) return;
    SoundsGroup* g = Pool(_grenadeSounds, "_grenadeSounds");
    if (!g) return;
    g->PlayRandomSound();
    lastGrenadeSoundTime = now;
}

// No interval applies here; when many hits land together, only the number of free voices in the
// pool limits them.
void GameSounds::PlaySwordSounds(const engine::Vector3& position) {
    if (SoundsGroup* g = Pool(_swordSounds, "_swordSounds")) g->PlayRandomSound(position);
}

void GameSounds::PlaySplatSounds(const engine::Vector3& position) {
    if (SoundsGroup* g = Pool(_splatSounds, "_splatSounds")) g->PlayRandomSound(position);
}

void GameSounds::PlaySoldierReadySound(float pitch) {
    if (SoundsGroup* g = Pool(_soldierReadySound, "_soldierReadySound")) g->PlayRandomSound(pitch);
}

void GameSounds::PlayCyberReadySound(float pitch) {
    if (SoundsGroup* g = Pool(_cyberReadySound, "_cyberReadySound")) g->PlayRandomSound(pitch);
}

void GameSounds::BattleStartSound(float pitch) {
    if (SoundsGroup* g = Pool(_battleStartSound, "_battleStartSound")) g->PlayRandomSound(pitch);
}

// The strings are the names content and events bind by, so a renamed member must keep its string
// as spelled. PlayAttackSound takes two arguments and is therefore not among the bound methods.
void GameSounds::Reflect(engine::ClassBuilder<GameSounds>& c) {
    c.Field("_buttonSound", &GameSounds::_buttonSound)
        .Field("_robotReadySound", &GameSounds::_robotReadySound)
        .Field("_goblinReadySound", &GameSounds::_goblinReadySound)
        .Field("_wizardReadySound", &GameSounds::_wizardReadySound)
        .Field("_soldierReadySound", &GameSounds::_soldierReadySound)
        .Field("_cyberReadySound", &GameSounds::_cyberReadySound)
        .Field("_winSounds", &GameSounds::_winSounds)
        .Field("_swordSounds", &GameSounds::_swordSounds)
        .Field("_splatSounds", &GameSounds::_splatSounds)
        .Field("_battleStartSound", &GameSounds::_battleStartSound)
        .Field("_lazerRifleounds", &GameSounds::_lazerRifleounds)
        .Field("_grenadeSounds", &GameSounds::_grenadeSounds)
        .Field("_attackSounds", &GameSounds::_attackSounds)
        .Field("_pistolASounds", &GameSounds::_pistolASounds)
        .Field("_pistolBSounds", &GameSounds::_pistolBSounds)
        .Field("_AK47Sounds", &GameSounds::_AK47Sounds)
        .Field("_AKSUSounds", &GameSounds::_AKSUSounds)
        .Field("_M249Sounds", &GameSounds::_M249Sounds)
        .Field("_MAC10Sounds", &GameSounds::_MAC10Sounds)
        .Field("_MP5KSounds", &GameSounds::_MP5KSounds)
        .Field("_ShotgunASounds", &GameSounds::_ShotgunASounds)
        .Field("_ShotgunBSounds", &GameSounds::_ShotgunBSounds)
        .Field("_SVDSounds", &GameSounds::_SVDSounds)
        .Field("_M4Sounds", &GameSounds::_M4Sounds);
    // What buttons and clip events may bind by name (methods bound by name take at most one int, float,
    // string or bool; the position forms are for code only).
    c.Method("PlayButtonSound", &GameSounds::PlayButtonSound)
        .Method("PlayVictorySound", &GameSounds::PlayVictorySound)
        .Method("PlayLazerRifleSound", &GameSounds::PlayLazerRifleSound)
        .Method("PlayGrenadeBounce", &GameSounds::PlayGrenadeBounce)
        .Method("PlayRifleSound", &GameSounds::PlayRifleSound)
        .Method("PlaySoldierReadySound", &GameSounds::PlaySoldierReadySound)
        .Method("PlayCyberReadySound", &GameSounds::PlayCyberReadySound)
        .Method("BattleStartSound", &GameSounds::BattleStartSound)
        .Method("PlayRobotReadySound", &GameSounds::PlayRobotReadySound)
        .Method("PlayGoblinReadySound", &GameSounds::PlayGoblinReadySound)
        .Method("PlayWizardReadySound", &GameSounds::PlayWizardReadySound);
}

}  // namespace kestrune
