#pragma once
// archer: the ranged-unit component. It sits beside the unit's Character, which decides when to attack;
// archer turns those attacks into visible shots (arrows launched with one force), grenade throws and
// muzzle flashes. The damage of a ranged attack is Character's; an arrow's only own effect is its
// optional splash (Arrow.h), a grenade's blast is Grenade's.
//
// Arrows come from two sources: ShootVisualArrow (an animation event forwarded by
// ShootArrowAnimationEvent; every event makes an arrow and uses ammunition) and ShootArrowRoutine, which
// archer starts itself (no ammunition). Either way the new arrow appears at arrowSpawner's world pose and
// gets its launch force in LateUpdate of the same frame, computed from the distance to the aim point
// (the current target, or Character::castleAttackPosition). Only the latest arrow of a frame is launched.
//
// The routine's arrow gate: _nextArrowTime is moved on by the frame time in every LateUpdate while the
// scene clock moves on by the same amount, so once this unit has made any arrow the routine's test
// "clock past _nextArrowTime" stays false for good. Routines therefore make an arrow only until the first
// arrow exists; units whose clips carry the shooting event get their arrows from the events alone.
//
// Two update paths, chosen at Start:
//  - a state-machine Animator on the unit's own object: a shot routine starts whenever the bool parameter
//    "Attacking" is set, the fractional part of layer 0's normalised time is at least 0.95 and no routine
//    is shooting; animationArrow is shown while that fraction is in (0.25, 0.95);
//  - otherwise the legacy-clip state machine WaitForAttack -> ShootingAction / ThrowGrenadeAction,
//    driven by Character::IsAttacking, the clip player's isPlaying and ArcherCanShoot.
//
// Flash requests (ShootParticles) closer together than _minMuzzleInterval seconds of the scene clock are
// dropped, hide requests included; accepted ones alternate between _muzzleFlash and _muzzleFlashB.
//
// Missing optional references are skipped silently (no arrow template: no arrow; no flash objects: no
// flash; no target: the aim point is castleAttackPosition). Required content that is missing
// (_character; arrowSpawner when arrow is set; _grenadePos; _animation on legacy-clip units) is logged
// once by name and the part that needs it does nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/StoredAction.h"
#include "engine/core/Transform.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace kestrune {

class Character;

class archer : public engine::Component {
public:
    // The arrow template (an Arrow and a Rigidbody on its root). Content.
    engine::Ref<engine::GameObject> arrow;
    // Where arrows appear, with their rotation. Content.
    engine::Ref<engine::Transform> arrowSpawner;
    // The arrow held in the hand on state-machine units. Content.
    engine::Ref<engine::GameObject> animationArrow;
    // A shoot or grenade routine is between its first and its last step (shared by overlapping routines:
    // the first to end clears it).
    bool shooting = false;
    // Set by Character whenever it begins an attack, crouch-attack or shoot animation action.
    bool ArcherCanShoot = false;

    static constexpr float kArrowInterval = 0.45f;
    static constexpr float kShootRoutineTime = 0.5f;
    static constexpr float kGrenadeAimTime = 0.6f;
    static constexpr float kGrenadeRecoverTime = 1.0f;
    static constexpr float kShotFraction = 0.95f;
    static constexpr float kHandArrowFraction = 0.25f;
    static constexpr const char* kGrenadeTemplate = "Game/GrenadeExplosive";
    static constexpr const char* kAttackingParameter = "Attacking";

    // The launch force of an arrow, in the shooter's local axes, for a distance d to the aim point and
    // the aim point's height above the shooter: (0, d·12 + height·45, d·55).
    static engine::Vector3 LaunchForce(float distance, float heightAboveShooter);

    // Flash on (Character: replaying an attack clip, starting a shot, attacking from cover).
    void ForceShootParticles();
    // Begins a grenade throw (Character, right before its grenade clip).
    void StartActionThrowGrenade();
    // Ends shooting (Character, on victory, before it removes this component).
    void ForceStopShooting();
    // One arrow from an animation event (through ShootArrowAnimationEvent::OnShoot).
    void ShootVisualArrow();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Reflect(engine::ClassBuilder<archer>& c);

    // Inspection (debug views and tests).
    engine::GameObject* lastArrow() const { return _lastArrow.get(); }
    bool launchPending() const { return _launchPending; }
    float targetDistance() const { return _targetDistance; }
    bool usesAnimator() const { return _updateAction.Is(&archer::AnimatorShootUpdate); }
    // "WaitForAttack", "ShootingAction", "ThrowGrenadeAction", or "" before Start.
    std::string shootStateName() const;

private:
    void ShootParticles(bool on);
    void RunShootAction();
    void AnimatorShootUpdate();
    void WaitForAttack();
    void ShootingAction();
    void ThrowGrenadeAction();
    void StartShooting();
    void StopShooting();
    engine::Coroutine ShootArrowRoutine();
    engine::Coroutine ThrowGrenadeRoutine();

    // Turns the unit about the vertical axis only, towards `point`.
    void FaceTowards(const engine::Vector3& point);
    // A copy of `arrow` at arrowSpawner, made the pending launch; null when there is no template.
    engine::GameObject* MakeArrow(bool isZombie);
    void LaunchPendingArrow();
    void ThrowGrenade();
    bool HasCharacter();  // logs the missing reference once

    bool _launchPending = false;
    engine::Ref<engine::GameObject> _lastArrow;
    float _targetDistance = 0.0f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animation> _animation;  // content
    engine::StoredAction<archer> _updateAction;
    engine::StoredAction<archer> _shootAction;
    engine::Ref<Character> _character;              // content
    engine::Ref<engine::GameObject> _muzzleFlash;   // content
    engine::Ref<engine::GameObject> _muzzleFlashB;  // content
    bool _useMuzzleFlashB = false;
    bool _activateShootOverride = true;          // content
    engine::Ref<engine::Transform> _grenadePos;  // content
    float _nextArrowTime = 0.0f;
    float _nextMuzzleTime = 0.0f;
    float _minMuzzleInterval = 0.25f;  // content
    bool _grenadeThrown = false;
    engine::Vector3 _grenadeTargetPos;
    bool _loggedNoCharacter = false;
    bool _loggedNoArrowBody = false;
    bool _loggedNoGrenadePos = false;
};

}  // namespace kestrune
