// Character: set-up, the action model, the decision step, target choice, movement, the reactions to the
// armies' orders and to the won battle, and the start-position check.
#include "units/character/Character.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "model/GameModel.h"
#include "units/looks/BloodyMesh.h"
#include "units/looks/RandomSprite.h"
#include "units/looks/SetRandomMaterial.h"
#include "units/looks/SetRandomSkinnedMesh.h"
#include "units/ranged/archer.h"
#include "units/sound/SoundsGroup.h"

namespace kestrune {

using engine::Debug;
using engine::Random;
using engine::Time;
using engine::Vector3;

// ---- lifecycle ----

void Character::Start() {
    // Must be read before UpdateModelHeight moves the node. With a rest height of 0.1 the node may
    // be raised to 0.35; reading it afterwards would make 0.35 the rest height and 0.6 the raised
    // one.
    if (_animation) _animatorStartY = _animation->transform()->localPosition().y;
    UpdateModelHeight();
    // Spreads the first move into cover over time so that units do not all duck together: a draw
    // of 0.5 gives 3.5 seconds. ActionRunningToOpponent counts it down.
    _campCooldown = 2.0f + 3.0f * Random::value();
    _coverReachDistance = static_cast<float>(Random::Range(5, 7));
    ShootParticles(false);
    // Update calls both actions without testing them, so each gets a NoAction until an order
    // arrives.
    SetAnimationAction(&Character::NoAction);
    // About half of the units stop to shoot; _alwaysStopsWhenShoots forces it for the rest.
    _stopsWhenShoots = Random::value() > 0.5f || _alwaysStopsWhenShoots;
    Subscribe();
    SetAction(&Character::NoAction);

    if (_isEnemy && _useEnemyMaterials && _enemyMaterial)
        for (auto& r : _renderers)
            if (r) r->sharedMaterial = _enemyMaterial;

    selected = false;
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    if (!agent) Debug::LogError("Character: '" + gameObject()->name + "' has no NavMeshAgent; it cannot move");
    // Emptied first so that no animator is listed twice. The list also decides how the unit is
    // animated: if it stays empty, PlayAnimation falls back to _animation. That is why the idle
    // pose is set further down, after the list is filled.
    _animators.clear();
    for (engine::Animator* a : GetComponentsInChildren<engine::Animator>()) _animators.emplace_back(a);

    // Child objects are found by exact name and may be missing; the pointers then stay unset and
    // later code tests them.
    if (engine::Transform* health = transform()->Find("Health")) {
        _healthRoot = health->gameObject();
        if (engine::Transform* bar = health->Find("Healthbar")) _healthBar = bar->gameObject();
        health->gameObject()->SetActive(false);
    }
    if (engine::Transform* marker = transform()->Find("selected object")) {
        _selectedMarker = marker->gameObject();
        marker->gameObject()->SetActive(false);
    }
    // The lives a unit starts with are its full bar: 50 lives make a maximum of 50.
    if (_healthBar)
        if (auto* slider = _healthBar->GetComponent<engine::Slider>()) slider->maxValue = lives;

    if (engine::Transform* dust = transform()->Find("dust"))
        _dust = dust->gameObject()->GetComponent<engine::ParticleSystem>();

    if (wizard) StartCoroutine(SummonSkeletonsRoutine());

    SetIsAttacking(false);
    PlayAnimation(IDLE);
    if (_dust) SetDustActive(false);

    // Two stuck checks, each against a freshly recorded place: from 0.3 to 2.0 seconds and from
    // 2.1 to 6.0. A unit that has hardly moved at the end of either span dies. The strings have to
    // match the method names given in Reflect.
    if (_isEnemy || _isArmy) {
        Invoke("RecordStartPos", 0.3f);
        Invoke("CheckStartPos", 2.0f);
        Invoke("RecordStartPos", 2.1f);
        Invoke("CheckStartPos", 6.0f);
    }

    // From here on OnEnable may subscribe; on the first enabling, before Start, it does nothing.
    _startedUp = true;
    // A unit created after the reinforcements were sent has missed the attack order, so it picks a
    // target and sets off by itself.
    if (GameModel::ReinforcementsSent) {
        FindNearestTarget();
        StartRunToOpponent();
    }
}

// One frame: decide, then animate, then look at the lives. The decision step can call Death(), for
// instance when the agent is off the mesh, so _dead is tested before animating. The limit is 1,
// not 0: a unit with 0.4 lives left dies.
void Character::Update() {
    _currentAction();
    if (_dead) return;
    _animationAction();
    if (!_dead && lives < 1.0f) Death();
}

void Character::OnEnable() {
    // A unit enabled again after its start hears its side's orders again.
    if (_startedUp && !_dead) Subscribe();
}

// Disabling and destroying both end here; the second call finds _subscribed false and does
// nothing.
void Character::OnDisable() { Unsubscribe(); }

void Character::OnDestroy() { Unsubscribe(); }

// The flag makes repeated calls harmless, since a double subscription would run each order twice.
// The side is remembered for Unsubscribe. Any unit that is not an enemy listens to the player's
// orders, and just these hear of the won battle.
void Character::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _subscribedAsEnemy = _isEnemy;
    if (_isEnemy) {
        GameModel::OnEnemyArmyAttack.Subscribe(this, &Character::OnAttackOrder);
        GameModel::OnEnemyArmyStop.Subscribe(this, &Character::StopAndIdle);
    } else {
        GameModel::OnPlayerArmyAttack.Subscribe(this, &Character::OnAttackOrder);
        GameModel::OnPlayerArmyStop.Subscribe(this, &Character::StopAndIdle);
        GameModel::OnBattleWon.Subscribe(this, &Character::OnBattleWon);
    }
}

void Character::Unsubscribe() {
    // Removes what Subscribe added, even if the side flag changed since: a callback left behind would
    // reach a destroyed unit.
    if (!_subscribed) return;
    _subscribed = false;
    if (_subscribedAsEnemy) {
        GameModel::OnEnemyArmyAttack.Unsubscribe(this);
        GameModel::OnEnemyArmyStop.Unsubscribe(this);
    } else {
        GameModel::OnPlayerArmyAttack.Unsubscribe(this);
        GameModel::OnPlayerArmyStop.Unsubscribe(this);
        GameModel::OnBattleWon.Unsubscribe(this);
    }
}

// ---- helpers ----

bool Character::IsRanged() const { return static_cast<bool>(_archer); }

// Looks at _animation alone: a unit without one reports false even while its animators are busy.
bool Character::ClipPlaying() const { return _animation && _animation->isPlaying(); }

void Character::StopAgent() {
    if (agent) agent->Stop();
}

// Infinity for a missing target makes every "closer than" test fail, so callers need no separate
// case.
float Character::TargetDistance() const {
    engine::Transform* t = currentTarget.get();
    return t ? Vector3::Distance(transform()->position(), t->position()) : engine::Mathf::Infinity;
}

// The target's height is replaced by the unit's own, so the unit turns without tilting: a target
// at y 3 seen from y 0 is looked at as if it stood at y 0.
void Character::FaceTarget() {
    engine::Transform* t = currentTarget.get();
    if (!t) return;
    Vector3 p = t->position();
    p.y = transform()->position().y;
    transform()->LookAt(p);
}

// Goes to _animation even when animators exist, unlike PlayAnimation, which prefers the animators.
void Character::PlayClip(const std::string& name) {
    if (_animation) _animation->Play(name);
}

// ---- chase and decisions ----

void Character::StartRunToOpponent() {
    _isThrowingGrenade = false;
    // A unit that cannot walk is killed rather than left standing, so callers must expect the unit
    // to be dead on return.
    if (!agent || !agent->isOnNavMesh()) {
        Death();
        return;
    }
    // Undoes the Stop of an earlier StopAndIdle.
    agent->Resume();
    SetAction(&Character::ActionRunningToOpponent);
    // Skipped when already running: the starter would throw the clip to a new random time on each
    // repeated order.
    if (!_animationAction.Is(&Character::RunAnimationAction)) StartRunAnimationAction();
    if (_dust) SetDustActive(true);
    PlayAnimation(RUNNING);
    SetIsAttacking(false);
}

// Decision step of a chasing unit. Timers, model height and health bar are handled each frame; the
// costly part below runs once _thinkTimer passes kThinkInterval. The order of the choices is their
// priority: reload, die if off the mesh, take cover, idle without a target, attack, and otherwise
// walk on.
void Character::ActionRunningToOpponent() {
    const float dt = Time::deltaTime;
    _campCooldown -= dt;
    _debugText = "ActionRunningToOpponent";
    UpdateModelHeight();

    if (_healthRoot)
        if (engine::Camera* cam = engine::Camera::main()) {
            // Forward along the line from the camera through the unit.
            const Vector3 pos = transform()->position();
            // Twice the unit's position minus the camera's is the camera mirrored through the
            // unit. With the unit at (0, 0, 10) and the camera at (0, 10, 0) the point is (0, -10,
            // 20), so the bar faces along the line of sight.
            _healthRoot->transform()->LookAt(2.0f * pos - cam->transform()->position());
        }

    _attackCooldownTimer += dt;
    _thinkTimer += dt;
    if (!(_thinkTimer > kThinkInterval)) return;

    // Comes before the target search, so an empty ranged unit reloads even with nobody in reach.
    if (AmmoCurrent <= 0 && IsRanged() && _needsReload) {
        StartReloading();
        return;
    }
    UpdateCanSeeOpponent();
    if (!agent || !agent->isOnNavMesh()) {
        Death();
        return;
    }
    FindNearestTarget();
    FindNearestCover();

    // Cover must be nearer than the target: with the other conditions met, cover at 8 and a target
    // at 12 sends the unit to cover, while cover at 15 does not.
    if (_coverDistance < _targetDistance && _campCooldown < 0.0f && !GameModel::CrouchCovers.empty() &&
        _targetDistance < kCoverMaxTargetDistance && _canCrouch && IsRanged()) {
        StartRunningToCover();
        return;
    }
    _thinkTimer = 0.0f;

    engine::Transform* target = currentTarget.get();
    if (!target) {
        // The current action stays as it is, so the search for a target is repeated after each
        // think interval.
        StopAndIdle();
        return;
    }
    const float d = TargetDistance();
    if (IsRanged()) {
        // A ranged unit needs range, a finished cooldown and a clear line, though below
        // kBlindShotDistance the line does not matter. If one of them fails it falls through and
        // keeps walking, even when already in range. The melee branch needs range alone.
        if (d < minAttackDistance && _attackCooldownTimer > _attackCooldownMax &&
            (d < kBlindShotDistance || _canSeeOpponent)) {
            if (AmmoCurrent <= 0 && _needsReload)
                StartReloading();
            else
                StartAttack();
            // Reset after a reload as well as after an attack, so either one starts the cooldown
            // again.
            _attackCooldownTimer = 0.0f;
            return;
        }
    } else if (d < minAttackDistance) {
        StartAttack();
        return;
    }

    if (!_animationAction.Is(&Character::RunAnimationAction)) StartRunAnimationAction();
    Vector3 destination = target->position();
    // While the target is far and the unit is still below kFarTargetMinZ, it heads for a fixed
    // depth, keeping the target's x and y. Once either condition ends, the next think step aims at
    // the target itself.
    if (d > kFarTargetDistance && transform()->position().z < kFarTargetMinZ) destination.z = kFarTargetZ;
    agent->SetDestination(destination);
}

// _isArmy is tested first, so a unit with both flags set uses ArmyTargets; with neither it uses
// PlayerTargets. The current target is passed along with kKeepTargetDistance to take part in the
// choice.
void Character::FindNearestTarget() {
    const GameModel::ObjectList* list = &GameModel::PlayerTargets;
    if (_isArmy) {
        list = &GameModel::ArmyTargets;
        Debug::Log(" ArmyTargets Count = " + std::to_string(list->size()));
    } else if (_isEnemy) {
        list = &GameModel::EnemyTargets;
    }
    const NearestChoice choice = FindNearest(*list, transform()->position(), currentTarget.get(), kKeepTargetDistance);
    // With nothing to choose, the former target and distance stay as they were.
    if (!choice.entry) return;
    currentTarget = choice.transform;
    _targetDistance = choice.distance;
}

void Character::UpdateCanSeeOpponent() {
    engine::Transform* target = currentTarget.get();
    if (!target) {
        _canSeeOpponent = false;
        return;
    }
    const Vector3 from = _raycastPoint ? _raycastPoint->position() : transform()->position();
    // Seen means that the line hits nothing. It ends 5 units above the target's position, so a
    // target at (10, 0, 4) is tested at (10, 5, 4).
    _canSeeOpponent = !engine::Physics::Linecast(from, target->position() + Vector3(0.0f, 5.0f, 0.0f));
}

float Character::GetModelHeight() const {
    const float z = transform()->position().z;
    return (_pavementMin < z && z < _pavementMax) ? _animatorStartY : _animatorStartY + 0.25f;
}

// Changes just the local y of the _animation node. Comparing floats exactly works because
// GetModelHeight yields one of two fixed values, the very ones stored here.
void Character::UpdateModelHeight() {
    if (!_animation) return;
    engine::Transform* node = _animation->transform();
    Vector3 p = node->localPosition();
    const float height = GetModelHeight();
    // Nearly always unchanged: leave the node (and what watches it) alone then.
    if (p.y == height) return;
    p.y = height;
    node->SetLocalPosition(p);
}

// ---- animation starters and helpers ----

void Character::StartRunAnimationAction() {
    SetAnimationAction(&Character::RunAnimationAction);
    if (!_animators.empty()) {
        // Units with animators just have the flag cleared here; StartRunToOpponent plays the
        // RUNNING state itself.
        for (auto& a : _animators)
            if (a) a->SetBool(ATTACKING, false);
    } else if (_animation) {
        _animation->Play(RUNNING);
        // Units do not run in step.
        if (engine::AnimationState* state = _animation->GetState(RUNNING)) state->time = Random::Range(0.0f, 1.0f);
    }
    ShootParticles(false);
    // The unit's own flag, separate from the animator parameter that SetIsAttacking writes; both
    // have to be cleared when an attack ends.
    IsAttacking = false;
    if (_dust && !_dust->isPlaying()) _dust->Play();
}

// Changes the animation side alone. The decision action and the agent go on, so a caller that
// wants the unit to stand still must stop those too, as OnBattleWon does.
void Character::StartIdleAnimationAction() {
    ShootParticles(false);
    SetAnimationAction(&Character::IdleAnimationAction);
    if (!_animators.empty()) {
        SetIsAttacking(false);
        PlayAnimation(IDLE);
    } else {
        PlayClip(IDLE);
    }
    if (_dust && _dust->isPlaying()) _dust->Stop();
    IsAttacking = false;
}

void Character::SetIsAttacking(bool value) {
    for (auto& a : _animators)
        if (a) a->SetBool(ATTACKING, value);
}

// _animation is used just when Start found no animators, never together with them.
void Character::PlayAnimation(const std::string& name) {
    if (!_animators.empty()) {
        for (auto& a : _animators)
            if (a) a->Play(name, 0, 0.0f);
    } else if (_animation) {
        _animation->Play(name);
    }
}

// Switches the whole dust object on or off, whereas the animation starters play and stop its
// particle system.
void Character::SetDustActive(bool active) {
    if (_dust) _dust->gameObject()->SetActive(active);
}

// ---- orders ----

void Character::OnAttackOrder() { StartRunToOpponent(); }

// Serves both the stop order and a chase without a target. It leaves _currentAction alone.
void Character::StopAndIdle() {
    SetIsAttacking(false);
    PlayAnimation(IDLE);
    StopAgent();
}

void Character::OnBattleWon() {
    ShootParticles(false);
    StartIdleAnimationAction();
    SetIsAttacking(false);
    PlayAnimation(IDLE);
    StopAgent();
    // Keeps Update from taking another decision should it still run before the component is gone.
    SetAction(&Character::NoAction);
    if (IsRanged()) {
        // Shooting is stopped while the archer still exists; after Destroy there would be nothing
        // left to tell.
        _archer->ForceStopShooting();
        engine::Destroy(_archer.get());
    }
    // Destroys this component, not the game object, so the body remains in its idle pose.
    engine::Destroy(this);
}

// ---- start-position check ----

void Character::RecordStartPos() { _startPos = transform()->position(); }

// Measures the straight line from the recorded place, not the path walked: a unit that went off
// and came back counts as stuck too.
void Character::CheckStartPos() {
    if (Vector3::Distance(transform()->position(), _startPos) < kStuckDistance) {
        Debug::Log("CheckStartPos Death");
        Death();
    }
}

}  // namespace kestrune

namespace kestrune {

// Gives the fields that content may set, each under its string. _isEnemy and _isArmy are not among
// them, so a unit's side has to be set from code. Of the clip names, IDLE and RUNNING are left out
// as well.
void Character::Reflect(engine::ClassBuilder<Character>& c) {
    c.Field("UnitType", &Character::UnitType)
        .Field("lives", &Character::lives)
        .Field("damage", &Character::damage)
        .Field("minAttackDistance", &Character::minAttackDistance)
        .Field("castleAttackPosition", &Character::castleAttackPosition)
        .Field("wizard", &Character::wizard)
        .Field("spawnEffect", &Character::spawnEffect)
        .Field("skeleton", &Character::skeleton)
        .Field("skeletonAmount", &Character::skeletonAmount)
        .Field("newSkeletonsWaitTime", &Character::newSkeletonsWaitTime)
        .Field("agent", &Character::agent)
        .Field("ATTACKING", &Character::ATTACKING)
        .Field("THROW_GRENADE", &Character::THROW_GRENADE)
        .Field("RELOAD", &Character::RELOAD)
        .Field("CROUCH_RELOAD", &Character::CROUCH_RELOAD)
        .Field("DEATH", &Character::DEATH)
        .Field("CROUCH_IDLE", &Character::CROUCH_IDLE)
        .Field("CROUCH_SHOOT", &Character::CROUCH_SHOOT)
        .Field("_attackingAnimNames", &Character::_attackingAnimNames)
        .Field("_enemyMaterial", &Character::_enemyMaterial)
        .Field("_renderers", &Character::_renderers)
        .Field("_goldMiningSounds", &Character::_goldMiningSounds)
        .Field("_skeletonSpawnPos", &Character::_skeletonSpawnPos)
        .Field("_useEnemyMaterials", &Character::_useEnemyMaterials)
        .Field("_animation", &Character::_animation)
        .Field("_debug", &Character::_debug)
        .Field("_archer", &Character::_archer)
        .Field("_particles", &Character::_particles)
        .Field("_particlesDelay", &Character::_particlesDelay)
        .Field("_ragdollTemplate", &Character::_ragdollTemplate)
        .Field("_bloodTemplate", &Character::_bloodTemplate)
        .Field("_unitDamageFactors", &Character::_unitDamageFactors)
        .Field("_useBlood", &Character::_useBlood)
        .Field("_attackSoundsGroupA", &Character::_attackSoundsGroupA)
        .Field("_attackSoundsPitch", &Character::_attackSoundsPitch)
        .Field("_randomMeleeWeapon", &Character::_randomMeleeWeapon)
        .Field("_bloodyMeleeMeshes", &Character::_bloodyMeleeMeshes)
        .Field("_setRandomSkinnedMesh", &Character::_setRandomSkinnedMesh)
        .Field("_setRandomMaterials", &Character::_setRandomMaterials)
        .Field("_canCrouchAttack", &Character::_canCrouchAttack)
        .Field("_canCrouch", &Character::_canCrouch)
        .Field("_minCampTime", &Character::_minCampTime)
        .Field("_maxCampTime", &Character::_maxCampTime)
        .Field("_attackCooldownMax", &Character::_attackCooldownMax)
        .Field("_canThrowGrenade", &Character::_canThrowGrenade)
        .Field("_raycastPoint", &Character::_raycastPoint)
        .Field("_bloodPoints", &Character::_bloodPoints)
        .Field("_alwaysStopsWhenShoots", &Character::_alwaysStopsWhenShoots)
        .Field("AmmoMaxCount", &Character::AmmoMaxCount)
        .Field("_needsReload", &Character::_needsReload)
        .Field("_pavementMin", &Character::_pavementMin)
        .Field("_pavementMax", &Character::_pavementMax);
    // Methods reached by string. Start's Invoke calls depend on the first two, so renaming a
    // string here means changing it there, and the compiler does not notice a mismatch.
    c.Method("RecordStartPos", &Character::RecordStartPos)
        .Method("CheckStartPos", &Character::CheckStartPos)
        .Method("DelayedShootParticles", &Character::DelayedShootParticles)
        .Method("OnSwordAttackSound", &Character::OnSwordAttackSound)
        .Method("OnGoldMinerAttack", &Character::OnGoldMinerAttack)
        .Method("PlayAttackSound", &Character::PlayAttackSound)
        .Method("GrenadeDamage", &Character::GrenadeDamage)
        .Method("Death", &Character::Death);
}

}  // namespace kestrune
