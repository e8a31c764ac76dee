// Character: seeking cover, camping, reloading and attacking from cover.
#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "model/GameModel.h"
#include "units/character/Character.h"
#include "units/character/CrouchCover.h"
#include "units/ranged/archer.h"

namespace kestrune {

using engine::Random;
using engine::Time;
using engine::Vector3;

namespace {

// The pause before a unit that left cover may seek cover again: 7 … 11 whole seconds.
float DrawCampCooldown() { return static_cast<float>(Random::Range(7, 12)); }

}  // namespace

void Character::FindNearestCover() {
    CrouchCover* kept = _currentCrouchCover.get();
    const NearestChoice choice = FindNearest(GameModel::CrouchCovers, transform()->position(),
                                             kept ? kept->transform() : nullptr, kKeepTargetDistance);
    // When nothing is found, the earlier cover and its distance stay as they were. The cast below
    // is unchecked and relies on CrouchCovers holding only CrouchCover entries.
    if (!choice.entry) return;
    _currentCrouchCover = static_cast<CrouchCover*>(choice.entry);
    _coverDistance = choice.distance;
}

void Character::StartRunningToCover() {
    CrouchCover* cover = _currentCrouchCover.get();
    // The cover point is worked out from both the unit and its target, so lacking either the unit
    // goes back to the chase.
    if (!currentTarget || !cover) {
        StartRunToOpponent();
        return;
    }
    _currentCrourchCoverPoint = cover->GetCoverPoint(transform(), currentTarget.get());
    if (agent) agent->SetDestination(_currentCrourchCoverPoint);
    SetAction(&Character::ActionRunningToCover);
}

void Character::ActionRunningToCover() {
    _debugText = "ActionRunningToCover";
    UpdateModelHeight();
    // Arrival is the only way out of this action by itself; the target is not looked at on the
    // way. Camping starts within _coverReachDistance, 5 by default, not on the exact point.
    if (Vector3::Distance(transform()->position(), _currentCrourchCoverPoint) < _coverReachDistance) StartCamping();
}

void Character::StartCamping() {
    // This also runs after each reload in cover, so the limit is drawn anew and may be shorter
    // than the last one.
    _maxCampTimeCurrent = Random::Range(_minCampTime, _maxCampTime);
    SetAction(&Character::ActionCamping);
    StopAgent();
    if (_canCrouch) {
        _isCrouching = true;
        PlayClip(CROUCH_IDLE);
    }
}

void Character::ActionCamping() {
    // Every step runs; a later one overrides the action an earlier one chose.
    _debugText = "ActionCamping";
    _campTimer += Time::deltaTime;
    _thinkTimer += Time::deltaTime;
    if (_thinkTimer > kThinkInterval) {
        FindNearestTarget();
        _thinkTimer = 0.0f;
    }
    if (AmmoCurrent <= 0) StartCampingReloading();
    // With no ammunition and a target in range, the reload above has already refilled the unit,
    // and this replaces its action, so the attack starts without waiting for the clip.
    if (currentTarget && TargetDistance() < minAttackDistance) StartCampingAttacking();
    // _campTimer is the unit's whole camping time, never reset: later spells end early.
    if (_campTimer > _maxCampTimeCurrent) {
        // If a first spell used up a limit of 6 s and the next draws 4, the second ends in its
        // first camping frame.
        _campCooldown = DrawCampCooldown();
        StartRunToOpponent();
    }
}

void Character::StartCampingReloading() {
    StopAgent();
    // Unlike StartReloading, this ignores _needsReload, and its action returns to camping instead
    // of the chase.
    AmmoCurrent = AmmoMaxCount;
    SetAnimationAction(&Character::ReloadAnimationAction);
    PlayClip(_isCrouching ? CROUCH_RELOAD : RELOAD);
    SetAction(&Character::ActionCampingReloading);
}

void Character::ActionCampingReloading() {
    _debugText = "ActionCampingReloading";
    if (!ClipPlaying()) {
        AmmoCurrent = AmmoMaxCount;
        StartCamping();
    }
}

void Character::StartCampingAttacking() {
    StopAgent();
    if (IsRanged()) _archer->ForceShootParticles();
    _isCrouching = true;
    SetAction(&Character::ActionCampingAttacking);
}

void Character::ActionCampingAttacking() {
    _debugText = "ActionCampingAttacking";
    // The range is tested every frame, not between clips. Once the target is gone or too far, the
    // unit leaves cover altogether instead of camping on.
    if (currentTarget && TargetDistance() <= minAttackDistance) {
        FaceTarget();
        DamageTarget(false);
        StartCrouchAttackAnimationAction();
        return;
    }
    _campCooldown = DrawCampCooldown();
    StartRunToOpponent();
}

}  // namespace kestrune
