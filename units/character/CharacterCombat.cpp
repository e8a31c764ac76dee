// Character: attacks, the damage rule, reloading, blast damage, summoning and death.
#include <fmt/format.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "model/BattleNews.h"
#include "model/GameModel.h"
#include "model/PublishedState.h"
#include "model/ResourceSpawner.h"
#include "units/character/Character.h"
#include "units/looks/BloodyMesh.h"
#include "units/looks/RagdollController.h"
#include "units/looks/RandomSprite.h"
#include "units/looks/SetRandomMaterial.h"
#include "units/looks/SetRandomSkinnedMesh.h"
#include "units/looks/UnitColors.h"
#include "units/ranged/archer.h"
#include "units/sound/GameSounds.h"
#include "units/sound/SoundsGroup.h"
#include "units/timed/DestroyAfterTime.h"

namespace kestrune {

using engine::Debug;
using engine::Random;
using engine::Time;
using engine::Vector3;

namespace {

// The upper bound of the integer Range is exclusive, so passing the size reaches the last entry
// and no further. The list must not be empty. The result refers into the caller's vector, which is
// why StartShootAnimationAction may keep its address as the clip.
const std::string& PickRandom(const std::vector<std::string>& names) {
    return names[static_cast<std::size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

// ---- choosing the attack ----

void Character::StartAttack() {
    // Each start of an attack costs one round, melee included. The clip replays in
    // AttackAnimationAction cost nothing, so a long attack on one target uses a single round.
    AmmoCurrent -= 1;
    if (!IsRanged()) {
        StartShootAnimationAction();
        SetAction(&Character::ActionAttacking);
        StopAgent();
        return;
    }

    // About half of the attacks are made crouching. A unit without _canCrouchAttack skips the draw
    // and keeps whatever _isCrouching it arrived with.
    if (_canCrouchAttack) {
        if (Random::value() > 0.5f) {
            _isCrouching = true;
            StartCrouchAttackAnimationAction();
        } else {
            _isCrouching = false;
        }
    }
    if (!_isCrouching) {
        // At distance 20 the unit shoots whatever the draw, as 20 exceeds kGrenadeDistance. At 10
        // it shoots about half the time and otherwise throws if it can. Without a target the
        // distance is infinity, so no grenade is thrown.
        if (Random::value() > 0.5f || TargetDistance() > kGrenadeDistance) {
            StartShootAnimationAction();
        } else if (_canThrowGrenade) {
            _isThrowingGrenade = true;
            StartThrowGrenadeAnimationAction();
            StopAgent();
        }
        // Otherwise the attack clip starts in the first frame of ActionAttacking.
    }
    // A standing shooter without _stopsWhenShoots is not halted here and may fire on the move.
    if (_stopsWhenShoots || _isCrouching) StopAgent();
    // The flag must be settled before this line: it picks the action, and only ActionAttacking
    // applies continuous damage.
    SetAction(_isThrowingGrenade ? &Character::ActionThrowGrenade : &Character::ActionAttacking);
    if (!_isThrowingGrenade) _archer->ForceShootParticles();
}

// ---- animation starters ----

// What the four attack starters share: the animation action, the ranged unit's part (it may shoot, or it
// throws), the clip (none for a ranged shooter, whose archer animates itself), the attacking flag and the
// shot particles after their delay.
void Character::StartAttackingAnimation(void (Character::*action)(), const std::string* clip, bool throwGrenade) {
    // The stored action doubles as a marker: ActionAttacking compares it to learn whether the
    // fitting starter has already run.
    SetAnimationAction(action);
    if (IsRanged()) {
        if (throwGrenade)
            _archer->StartActionThrowGrenade();
        else
            _archer->ArcherCanShoot = true;
    }
    if (clip) PlayClip(*clip);
    IsAttacking = true;
    // The call goes by name, so DelayedShootParticles must keep this name where the class
    // registers its methods.
    Invoke("DelayedShootParticles", _particlesDelay);
}

void Character::StartShootAnimationAction() {
    const std::string* clip = nullptr;
    // With two or more names the opening clip is drawn for this one play and ATTACKING stays
    // unchanged. With one name or none, ATTACKING itself is played.
    if (!IsRanged()) clip = _attackingAnimNames.size() > 1 ? &PickRandom(_attackingAnimNames) : &ATTACKING;
    StartAttackingAnimation(&Character::ShootAnimationAction, clip, false);
}

// ActionAttacking calls this when another animation action is set, typically in its first frame,
// replacing the ShootAnimationAction left by StartAttack. From then on AttackAnimationAction
// repeats the clip.
void Character::StartAttackAnimationAction() {
    StartAttackingAnimation(&Character::AttackAnimationAction, &ATTACKING, false);
    if (_dust && _dust->isPlaying()) _dust->Stop();
}

void Character::StartCrouchAttackAnimationAction() {
    StartAttackingAnimation(&Character::CrouchAttackAnimationAction, &CROUCH_SHOOT, false);
}

void Character::StartThrowGrenadeAnimationAction() {
    StartAttackingAnimation(&Character::ThrowGrenadeAnimationAction, &THROW_GRENADE, true);
}

// ---- animation actions ----

void Character::AttackAnimationAction() {
    if (_debug) Debug::Log(fmt::format("AttackAnimationAction{}", Time::timeSinceLevelLoad));
    // Replays are paced by the clip player alone; a unit without one gets no repeated effects from
    // this action.
    if (!_animation || _animation->isPlaying()) return;
    // The last attack clip has ended: replay it with its effects.
    ApplyAttackEffects();
    // This has to follow ApplyAttackEffects, which may have drawn a new ATTACKING; in the other
    // order the clip would lag one draw behind.
    PlayClip(ATTACKING);
    if (IsRanged() && !_isThrowingGrenade) {
        _archer->ForceShootParticles();
        PlayAttackSound();
    }
    Invoke("DelayedShootParticles", _particlesDelay);
}

void Character::CrouchAttackAnimationAction() {
    if (_debug) Debug::Log(fmt::format("CrouchAttackAnimationAction{}", Time::timeSinceLevelLoad));
    if (_animators.empty() && _animation && !_animation->isPlaying() && !IsRanged())
        Invoke("DelayedShootParticles", _particlesDelay);
}

void Character::ApplyAttackEffects() {
    PlayAttackSound();
    // The first call finds a count of 0 and leaves the weapon unstained; the second finds 1 and
    // bloodies it. Counting at the end of the method is what keeps the first strike clean.
    if (_attackCount > 0) {
        if (_randomMeleeWeapon) _randomMeleeWeapon->SetBloody();
        for (auto& mesh : _bloodyMeleeMeshes)
            if (mesh) mesh->SetBloody();
    }
    // ATTACKING also names the animator parameter that SetIsAttacking sets, so a new draw changes
    // that parameter as well as the clip.
    if (!_attackingAnimNames.empty()) ATTACKING = PickRandom(_attackingAnimNames);
    _attackCount += 1;
}

void Character::ShootParticles(bool on) {
    for (auto& ps : _particles) {
        if (!ps) continue;
        // Play runs for either value; with `on` false the systems run without emitting new
        // particles.
        ps->emission().enabled = on;
        ps->Play();
    }
}

void Character::DelayedShootParticles() { ShootParticles(true); }

// ---- sounds ----

void Character::PlayAttackSound() {
    if (GameSounds* sounds = GameSounds::Instance.get())
        sounds->PlayAttackSound(_attackSoundsGroupA, _attackSoundsPitch);
}

void Character::OnSwordAttackSound() {
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlaySwordSounds(transform()->position());
}

void Character::OnGoldMinerAttack() {
    if (_goldMiningSounds) _goldMiningSounds->PlayRandomSound();
}

// ---- the attack and the damage rule ----

float Character::DamageFactorAgainst(kestrune::UnitType target) const {
    // Both sides look at the player's troop count, so when it runs low the player's units hit
    // harder while the enemy's hit weaker. With a type factor of 1 and a count below both
    // thresholds, an enemy attacker gets 0.5 × 0.5 = 0.25 and any other 2.5 × 2.5 = 6.25.
    float f = _unitDamageFactors.Factor(target);
    const float side = _isEnemy ? kEnemySideFactor : kPlayerSideFactor;
    const int troops = static_cast<int>(GameModel::PlayerTroops.size());
    if (troops < GameModel::FewTroopsThreshold) f *= side;
    if (troops < GameModel::LastTroopsThreshold) f *= side;
    return f;
}

void Character::DamageTarget(bool catchUp) {
    engine::Transform* target = currentTarget.get();
    if (!target) return;
    Character* foe = target->gameObject()->GetComponent<Character>();
    if (!foe) return;  // castles take no damage from units
    const float f = catchUp ? DamageFactorAgainst(foe->UnitType) : _unitDamageFactors.Factor(foe->UnitType);
    // Scaling by frame time makes the loss per second independent of the frame rate: damage 10
    // with factor 2.5 takes 0.5 lives in a 0.02 s frame, 25 in a second. Death is not called from
    // here; the target's own Update notices the low value.
    foe->lives -= Time::deltaTime * damage * f;
}

void Character::ActionAttacking() {
    _thinkTimer += Time::deltaTime;
    _debugText = "ActionAttacking";
    // The range is re-checked only between clips.
    if (!ClipPlaying() && _thinkTimer > kThinkInterval) {
        // While a clip plays, a target that steps out of range is still faced and damaged. A
        // target exactly at minAttackDistance counts as in range.
        if (!currentTarget || TargetDistance() > minAttackDistance) {
            StartRunToOpponent();
            return;
        }
        _thinkTimer = 0.0f;
    }
    // A lost target is tested every frame, even in mid-clip, because facing and damaging need one.
    if (!currentTarget) {
        StartRunToOpponent();
        _thinkTimer = 0.0f;
        return;
    }
    FaceTarget();
    DamageTarget(true);
    if (_isCrouching) {
        // Without this test the starter would run every frame, restarting the clip and queueing
        // particles each time.
        if (!_animationAction.Is(&Character::CrouchAttackAnimationAction)) StartCrouchAttackAnimationAction();
    } else if (!_animationAction.Is(&Character::AttackAnimationAction)) {
        StartAttackAnimationAction();
    }
}

// The throw has no damage step and does not need a living target: it lasts as long as its clip,
// then the unit chooses again through StartRunToOpponent.
void Character::ActionThrowGrenade() {
    _thinkTimer += Time::deltaTime;
    _debugText = "ActionThrowGrenade";
    if (currentTarget) FaceTarget();
    if (!ClipPlaying()) {
        StartRunToOpponent();
        _thinkTimer = 0.0f;
    }
}

// ---- reloading ----

void Character::StartReloading() {
    // A unit that needs no reload is refilled at once and keeps its current action. Otherwise the
    // clip only costs time: the ammunition is already full when it starts, so whatever replaces
    // ActionReloading early finds a loaded unit.
    if (_needsReload) {
        StopAgent();
        SetAnimationAction(&Character::ReloadAnimationAction);
        PlayClip(_isCrouching ? CROUCH_RELOAD : RELOAD);
        SetAction(&Character::ActionReloading);
    }
    AmmoCurrent = AmmoMaxCount;
}

void Character::ActionReloading() {
    const bool playing = ClipPlaying();
    _debugText = std::string("ActionReloading isPlaying=") + (playing ? "True" : "False");
    _thinkTimer += Time::deltaTime;
    if (!playing) {
        AmmoCurrent = AmmoMaxCount;
        StartRunToOpponent();
    }
}

// ---- blasts ----

void Character::GrenadeDamage(float amount) {
    lives -= amount;
    // The limit matches the lives test in Update, which brings about the death. Death later reads
    // this flag to throw the ragdoll.
    if (lives < 1.0f) _killedByExplosion = true;
}

// ---- summoning ----

engine::Coroutine Character::SummonSkeletonsRoutine() {
    if (spawnEffect) spawnEffect->Stop();
    for (;;) {
        for (;;) {
            engine::Animator* first = _animators.empty() ? nullptr : _animators.front().get();
            const bool attacking = first && first->GetBool("Attacking");
            // A round starts only with a frame rate above 14, no attack under way and the target
            // no nearer than the attack range. Having no target passes, since the distance is then
            // infinity. Otherwise all three are tested again after newSkeletonsWaitTime.
            if (HUDFPSState::fps > kSummonMinFps && !attacking && TargetDistance() >= minAttackDistance) break;
            co_await engine::WaitForSeconds(newSkeletonsWaitTime);
        }
        StopAgent();
        // The animator is looked up afresh after each wait, as a raw pointer kept across a
        // co_await could outlive it.
        if (engine::Animator* first = _animators.empty() ? nullptr : _animators.front().get())
            first->SetBool("Spawning", true);
        co_await engine::WaitForSeconds(kSummonPause);

        if (spawnEffect) spawnEffect->Play();
        for (int n = 0; n < skeletonAmount; ++n) {
            SpawnSkeleton();
            // The round is spread over about 4 s: 4 skeletons come 1 s apart, 8 come 0.5 s apart.
            // An amount of 0 skips the loop, so the division never sees it.
            co_await engine::WaitForSeconds(kSummonSpread / static_cast<float>(skeletonAmount));
        }
        if (spawnEffect) spawnEffect->Stop();
        co_await engine::WaitForSeconds(kSummonPause);

        if (engine::Animator* first = _animators.empty() ? nullptr : _animators.front().get())
            first->SetBool("Spawning", false);
        co_await engine::WaitForSeconds(newSkeletonsWaitTime);
    }
}

void Character::SpawnSkeleton() {
    if (!skeleton) {
        Debug::LogError("Character: '" + gameObject()->name + "' summons without a skeleton template");
        return;
    }
    const Vector3 at = _skeletonSpawnPos ? _skeletonSpawnPos->position() : transform()->position();
    engine::GameObject* copy = engine::Instantiate(skeleton.get(), at, engine::Quaternion::identity);
    if (!copy) return;
    copy->transform()->SetLocalScale(Vector3(kSkeletonScale, kSkeletonScale, kSkeletonScale));
    if (_isEnemy)
        GameModel::AddEnemyTroop(copy->transform());
    else
        GameModel::AddPlayerTroop(copy->transform(), false, false);
    if (Character* raised = copy->GetComponent<Character>()) {
        raised->DelayedAttackStart();
        // The flag must be set before the skeleton's Start, which picks the order events by side;
        // set later, an enemy skeleton would follow the player side's orders.
        if (_isEnemy) raised->SetIsEnemy();
    }
    // A summoner's skeletons wear its side's colour.
    if (auto* colors = copy->GetComponent<UnitColors>()) colors->IsEnemy = _isEnemy;
}

void Character::DelayedAttackStart() {
    // Asks for "OnAttackStart", which this class does not have: only a subclass that registers one is
    // called. Without one nothing is scheduled (the engine would log every such request).
    const engine::ClassInfo* info = engine::Registry::Of(this);
    if (info && info->FindMethod("OnAttackStart")) Invoke("OnAttackStart", 0.1f);
}

// ---- death ----

void Character::Death() {
    // Several callers may ask in one frame (the decision step, the lives test, a blast): once is enough,
    // or the unit would leave its lists and count as a kill twice.
    if (_dead) return;
    // Set before anything else, because the calls below, such as the kill event, could lead back
    // here.
    _dead = true;

    const Vector3 pos = transform()->position();
    Vector3 bloodPos = pos + Vector3(0.0f, 2.0f, 0.0f);
    if (!_bloodPoints.empty()) {
        const auto& point =
            _bloodPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_bloodPoints.size())))];
        // An empty entry in the list keeps the default point, 2 above the unit's position.
        if (point) bloodPos = point->position();
    }
    if (_useBlood) {
        if (!_bloodTemplate)
            ResourceSpawner::Spawn(kDefaultBloodPath, bloodPos);
        else
            engine::Instantiate(_bloodTemplate.get(), bloodPos, transform()->rotation());
    }
    if (GameSounds* sounds = GameSounds::Instance.get()) sounds->PlaySplatSounds(pos);

    if (_isArmy) {
        GameModel::RemoveArmyTroop(transform());
    } else if (_isEnemy) {
        // Raised before the removal, so a handler that runs at once still finds the unit in the
        // enemy list.
        BattleNews::OnEnemyKilled.Raise();
        GameModel::RemoveEnemyTroop(transform());
    } else {
        GameModel::RemovePlayerTroop(transform());
    }

    if (_ragdollTemplate) {
        // The model can stand at another height than the unit's object, so the body takes its
        // height from the model to avoid a visible jump.
        const float y = _animation ? _animation->transform()->position().y : pos.y;
        engine::GameObject* body =
            engine::Instantiate(_ragdollTemplate.get(), Vector3(pos.x, y, pos.z), transform()->rotation());
        if (body) {
            if (_killedByExplosion)
                if (auto* ragdoll = body->GetComponent<RagdollController>()) ragdoll->AddExplosiveForce();
            if (auto* colors = body->GetComponent<UnitColors>()) colors->IsEnemy = _isEnemy;
            // The ragdoll is a separate object, so it is given the mesh and material indices this
            // unit wears, or the body would change looks on death.
            if (_setRandomSkinnedMesh)
                if (auto* mesh = body->GetComponent<SetRandomSkinnedMesh>())
                    mesh->SetSkinnedMesh(_setRandomSkinnedMesh->Index);
            if (_setRandomMaterials)
                if (auto* material = body->GetComponent<SetRandomMaterial>())
                    material->SetMaterial(_setRandomMaterials->Index);
        }
    }

    if (DEATH.empty()) {
        engine::Destroy(gameObject());
        return;
    }
    // The agent is stopped first, or the dying body would go on gliding to its destination.
    // Removing this component afterwards ends its decisions while the clip plays on.
    StopAgent();
    PlayClip(DEATH);
    gameObject()->AddComponent<DestroyAfterTime>();
    engine::Destroy(this);
}

}  // namespace kestrune
