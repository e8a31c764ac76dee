#pragma once
// Character: the behaviour of every unit on the battlefield (the player's, the enemy's, the hostile third
// side's and summoned skeletons). It sits beside the unit's NavMeshAgent, its Animation clip player (and
// optional Animators) and, on ranged units, the `archer` component, whose presence makes the unit ranged.
//
// Every frame (Update) it runs two stored actions, the current action (the behaviour state: wait, chase,
// attack, throw, reload, run to cover, camp) and then the animation action (keeps the clips in step with
// the state); afterwards a unit whose `lives` are below 1 dies. While chasing it re-decides every
// 0.444 s: nearest foe from its side's target list of GameModel, walk to it, attack when in range.
//
// Sides: `_isEnemy` (enemy side), `_isArmy` (hostile third side), neither (the player's side). Where both
// are tested the third side is tested first. Side flags are set by spawners right after creation, before
// the first frame; Start then subscribes the unit to its side's order events:
//   enemy side:         OnEnemyArmyAttack -> OnAttackOrder, OnEnemyArmyStop -> StopAndIdle
//   player/third side:  OnPlayerArmyAttack -> OnAttackOrder, OnPlayerArmyStop -> StopAndIdle,
//                       GameModel::OnBattleWon -> OnBattleWon (the unit freezes and loses its behaviour)
// OnDisable/OnDestroy remove exactly those subscriptions; enabling a started unit again restores them.
//
// Damage is continuous: while a unit is in its attack action its target's `lives` fall every frame by
// frame time × `damage` × factor, the factor being the `_unitDamageFactors` entry of the target's
// `UnitType` (1 without one) times the side factor (0.5 enemy, 2.5 otherwise) once while PlayerTroops
// holds fewer units than FewTroopsThreshold and once more below LastTroopsThreshold. Camping attacks use
// the type factor only. Targets without a Character (castles) take no damage here.
//
// Death runs once: blood splash, splat sound, leaving the side lists (an enemy's death raises
// BattleNews::OnEnemyKilled, which Manager::enemiesKilled counts), the ragdoll, then either the object goes at once (no
// DEATH clip) or the death clip plays, the object is destroyed 5 s later and this component is removed.
//
// The sources are split by concern: Character.cpp (set-up, actions, decisions, targets, movement, orders),
// CharacterCombat.cpp (attacks, damage, reloading, summoning, death), CharacterCover.cpp (cover, camping).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/StoredAction.h"
#include "model/UnitDamageFactorDictionary.h"
#include "model/UnitType.h"

namespace engine {
class Animation;
class Animator;
class Material;
class NavMeshAgent;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace kestrune {

class archer;
class BloodyMesh;
class CrouchCover;
class RandomSprite;
class SetRandomMaterial;
class SetRandomSkinnedMesh;
class SoundsGroup;

class Character : public engine::Component {
public:
    // Decision interval of the chase, the attack and camping (seconds).
    static constexpr float kThinkInterval = 0.444f;
    // A foe (or cover) this close to the unit is kept by the nearest-first search.
    static constexpr float kKeepTargetDistance = 2.0f;
    // Beyond this a ranged unit needs a clear line of sight to attack.
    static constexpr float kBlindShotDistance = 30.0f;
    // The detour for far targets: beyond kFarTargetDistance while the unit's z is below kFarTargetMinZ,
    // the destination's z becomes kFarTargetZ.
    static constexpr float kFarTargetDistance = 70.0f;
    static constexpr float kFarTargetMinZ = 8.0f;
    static constexpr float kFarTargetZ = 20.0f;
    // Cover is sought only when the target is nearer than this.
    static constexpr float kCoverMaxTargetDistance = 40.0f;
    // A ranged unit nearer than this to its target may throw a grenade instead of shooting.
    static constexpr float kGrenadeDistance = 15.0f;
    // The start-position check: a unit that moved less than this between two checks dies.
    static constexpr float kStuckDistance = 0.2f;
    static constexpr float kSkeletonScale = 1.7f;
    static constexpr float kSummonSpread = 4.0f;
    static constexpr float kSummonPause = 0.5f;
    static constexpr float kSummonMinFps = 14.0f;
    static constexpr float kEnemySideFactor = 0.5f;
    static constexpr float kPlayerSideFactor = 2.5f;
    static constexpr const char* kDefaultBloodPath = "Game/BloodRedDarker";

    // ---- content and public state (declared order) ----
    kestrune::UnitType UnitType = kestrune::UnitType::GoldMiner;
    float lives = 0.0f;
    float damage = 0.0f;
    float minAttackDistance = 0.0f;
    bool selected = false;                         // runtime
    engine::Ref<engine::Transform> currentTarget;  // runtime
    engine::Vector3 castleAttackPosition;
    bool wizard = false;
    engine::Ref<engine::ParticleSystem> spawnEffect;
    engine::Ref<engine::GameObject> skeleton;  // template
    int skeletonAmount = 0;
    float newSkeletonsWaitTime = 0.0f;
    engine::Ref<engine::NavMeshAgent> agent;  // taken from the unit's object when unset

    std::string ATTACKING = "Attacking";
    std::string THROW_GRENADE = "ThrowGrenade";
    std::string RELOAD = "Reload";
    std::string CROUCH_RELOAD = "CrouchReload";
    std::string CROUCH_SHOOT;  // content

    int AmmoMaxCount = 1;
    int AmmoCurrent = 1;       // runtime
    bool IsAttacking = false;  // runtime

    // ---- side ----
    void SetIsEnemy() { _isEnemy = true; }
    void SetIsArmy() { _isArmy = true; }
    bool IsZombie() const { return _isEnemy; }
    bool IsArmy() const { return _isArmy; }
    bool StopsWhenShoots() const { return _stopsWhenShoots; }
    bool Crouching() const { return _isCrouching; }
    engine::GameObject* BloodTemplate() const { return _bloodTemplate.get(); }

    // ---- lifecycle ----
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- actions and decisions (Character.cpp) ----
    void StartRunToOpponent();
    void StartIdleAnimationAction();
    void StartRunAnimationAction();
    // Sets the animators' bool parameter named by the current ATTACKING.
    void SetIsAttacking(bool value);
    // Every animator plays the state on layer 0 from its start; without animators the clip player plays it.
    void PlayAnimation(const std::string& name);
    void SetDustActive(bool active);
    void FindNearestTarget();
    void UpdateCanSeeOpponent();
    float GetModelHeight() const;
    void UpdateModelHeight();
    // Order and milestone handlers.
    void OnAttackOrder();
    void StopAndIdle();
    void OnBattleWon();
    // Timed invocations by name of the start-position check.
    void RecordStartPos();
    void CheckStartPos();

    // ---- attack, damage and death (CharacterCombat.cpp) ----
    void StartAttack();
    void StartShootAnimationAction();
    void StartAttackAnimationAction();
    void StartCrouchAttackAnimationAction();
    void StartThrowGrenadeAnimationAction();
    void StartAttackingAnimation(void (Character::*action)(), const std::string* clip, bool throwGrenade);
    void ApplyAttackEffects();
    void ShootParticles(bool on);
    void DelayedShootParticles();
    void PlayAttackSound();
    void OnSwordAttackSound();
    void OnGoldMinerAttack();
    void StartReloading();
    void GrenadeDamage(float amount);
    void Death();
    void SpawnSkeleton();
    void DelayedAttackStart();
    // The factor of this attacker against `target` including the catch-up steps of the game model.
    float DamageFactorAgainst(kestrune::UnitType target) const;

    // ---- cover and camping (CharacterCover.cpp) ----
    void FindNearestCover();
    void StartRunningToCover();

    static void Reflect(engine::ClassBuilder<Character>& c);

private:
    friend struct CharacterTestAccess;
    using Action = engine::StoredAction<Character>;

    // Current actions.
    void NoAction() {}
    void ActionRunningToOpponent();
    void ActionAttacking();
    void ActionThrowGrenade();
    void ActionReloading();
    void ActionRunningToCover();
    void ActionCamping();
    void ActionCampingAttacking();
    void ActionCampingReloading();
    // Animation actions (NoAction also serves as one).
    void IdleAnimationAction() {}
    void RunAnimationAction() {}
    void AttackAnimationAction();
    void CrouchAttackAnimationAction();
    void ShootAnimationAction() {}
    void ThrowGrenadeAnimationAction() {}
    void ReloadAnimationAction() {}

    void StartCamping();
    void StartCampingReloading();
    void StartCampingAttacking();

    engine::Coroutine SummonSkeletonsRoutine();

    void Subscribe();
    void Unsubscribe();
    bool IsRanged() const;
    bool ClipPlaying() const;
    void StopAgent();
    void FaceTarget();
    // Distance from the unit to the current target; infinity without one.
    float TargetDistance() const;
    // Lowers the target's lives by frame time × damage × factor; no catch-up when `catchUp` is false.
    void DamageTarget(bool catchUp);
    void PlayClip(const std::string& name);
    void SetAction(void (Character::*fn)()) { _currentAction = Action(this, fn); }
    void SetAnimationAction(void (Character::*fn)()) { _animationAction = Action(this, fn); }

    engine::Ref<engine::GameObject> _healthRoot;
    engine::Ref<engine::GameObject> _healthBar;
    engine::Ref<engine::GameObject> _selectedMarker;
    std::vector<engine::Ref<engine::Animator>> _animators;
    engine::Ref<engine::ParticleSystem> _dust;
    Action _currentAction;
    Action _animationAction;
    std::string RUNNING = "Running";
    std::string IDLE = "Idle";
    std::string DEATH;        // content
    std::string CROUCH_IDLE;  // content
    std::vector<std::string> _attackingAnimNames;
    engine::Ref<engine::Material> _enemyMaterial;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    bool _isEnemy = false;
    bool _isArmy = false;
    engine::Ref<SoundsGroup> _goldMiningSounds;
    engine::Ref<engine::Transform> _skeletonSpawnPos;
    bool _useEnemyMaterials = true;
    engine::Ref<engine::Animation> _animation;
    bool _debug = false;
    engine::Ref<archer> _archer;
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    float _particlesDelay = 0.0f;
    engine::Ref<engine::GameObject> _ragdollTemplate;
    engine::Ref<engine::GameObject> _bloodTemplate;
    UnitDamageFactorDictionary _unitDamageFactors;
    bool _useBlood = true;
    int _attackSoundsGroupA = 0;
    float _attackSoundsPitch = 1.0f;
    engine::Ref<RandomSprite> _randomMeleeWeapon;
    std::vector<engine::Ref<BloodyMesh>> _bloodyMeleeMeshes;
    engine::Ref<SetRandomSkinnedMesh> _setRandomSkinnedMesh;
    engine::Ref<SetRandomMaterial> _setRandomMaterials;
    bool _canCrouchAttack = false;
    bool _canCrouch = false;
    bool _isCrouching = false;
    std::string _debugText;
    float _minCampTime = 1.0f;
    float _maxCampTime = 10.0f;
    float _maxCampTimeCurrent = 10.0f;
    float _campTimer = 0.0f;
    float _campCooldown = 0.0f;
    float _coverReachDistance = 5.0f;
    float _attackCooldownMax = 1.0f;
    float _attackCooldownTimer = 0.0f;
    bool _stopsWhenShoots = false;
    bool _canThrowGrenade = false;
    engine::Ref<engine::Transform> _raycastPoint;
    std::vector<engine::Ref<engine::Transform>> _bloodPoints;
    bool _alwaysStopsWhenShoots = false;
    engine::Vector3 _startPos;
    bool _needsReload = true;
    float _pavementMin = 1.8f;
    float _pavementMax = 23.3f;
    float _animatorStartY = 0.0f;
    bool _canSeeOpponent = false;
    float _thinkTimer = 0.0f;
    int _attackCount = 0;
    bool _isThrowingGrenade = false;
    bool _killedByExplosion = false;
    float _targetDistance = 0.0f;
    float _coverDistance = 0.0f;
    engine::Ref<CrouchCover> _currentCrouchCover;
    engine::Vector3 _currentCrourchCoverPoint;

    // Bookkeeping beyond the behaviour's own state.
    bool _startedUp = false;
    bool _subscribed = false;
    bool _subscribedAsEnemy = false;
    bool _dead = false;
};

}  // namespace kestrune
