/*
 * Runs a ranged unit's shots, muzzle flashes and grenade throws. Start picks one of two drivers
 * for Update: units with an Animator shoot by the progress of their current state, the others run
 * _shootAction, a small state machine over a clip player. Arrows come from ShootArrowRoutine or
 * from the animation event in ShootVisualArrow, and both go through MakeArrow, which only marks a
 * launch as pending. LateUpdate then gives the arrow its force. The flag shooting is shared by the
 * arrow and grenade routines and holds back new attacks while one of them waits.
 */
#include "units/ranged/archer.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "model/ResourceSpawner.h"
#include "units/character/Character.h"
#include "units/ranged/Arrow.h"
#include "units/ranged/Grenade.h"

namespace kestrune {

using engine::GameObject;
using engine::Vector3;

namespace {

// The arrow and muzzle gates are both compared with this clock, so their stored times must be on
// it too.
float SceneClock() { return engine::Time::timeSinceLevelLoad; }

// Shows or hides a flash object and starts its particle effect again from the beginning.
void SetFlash(GameObject* flash, bool on) {
    // The object is switched on before Play, since a particle system on an inactive object does
    // not run.
    flash->SetActive(on);
    if (auto* ps = flash->GetComponent<engine::ParticleSystem>()) {
        ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->Play(true);
    }
}

}  // namespace

// The force is in the shooter's own axes: no sideways part, y up, z forward. A target 20 away and
// 2 higher gives y = 240 + 90 = 330 and z = 1100; one 2 lower gives y = 240 - 90 = 150.
Vector3 archer::LaunchForce(float distance, float heightAboveShooter) {
    return {0.0f, distance * 12.0f + heightAboveShooter * 45.0f, distance * 55.0f};
}

void archer::Reflect(engine::ClassBuilder<archer>& c) {
    c.Field("arrow", &archer::arrow)
        .Field("arrowSpawner", &archer::arrowSpawner)
        .Field("animationArrow", &archer::animationArrow)
        .Field("_animation", &archer::_animation)
        .Field("_character", &archer::_character)
        .Field("_muzzleFlash", &archer::_muzzleFlash)
        .Field("_muzzleFlashB", &archer::_muzzleFlashB)
        .Field("_activateShootOverride", &archer::_activateShootOverride)
        .Field("_grenadePos", &archer::_grenadePos)
        .Field("_minMuzzleInterval", &archer::_minMuzzleInterval);
}

std::string archer::shootStateName() const {
    if (_shootAction.Is(&archer::WaitForAttack)) return "WaitForAttack";
    if (_shootAction.Is(&archer::ShootingAction)) return "ShootingAction";
    if (_shootAction.Is(&archer::ThrowGrenadeAction)) return "ThrowGrenadeAction";
    // Reached when the stored action is none of the three states.
    return "";
}

bool archer::HasCharacter() {
    if (_character) return true;
    // The flag limits the message to one per component, while the result is worked out again on
    // each call.
    if (!_loggedNoCharacter) {
        _loggedNoCharacter = true;
        engine::Debug::LogErrorf("archer on '{}': _character is not set; event shots and launches are skipped",
                                 gameObject()->name);
    }
    return false;
}

void archer::Start() {
    _shootAction = engine::StoredAction<archer>(this, &archer::WaitForAttack);
    ShootParticles(false);
    _animator = GetComponent<engine::Animator>();
    // The Animator decides for the unit's whole life, as _updateAction is set only here. With one
    // present, _shootAction is still stored but Update does not run it.
    if (_animator) {
        _updateAction = engine::StoredAction<archer>(this, &archer::AnimatorShootUpdate);
    } else {
        _updateAction = engine::StoredAction<archer>(this, &archer::RunShootAction);
        // The clip player is required content here; the unit's own one stands in when it was left unset.
        if (!_animation) _animation = GetComponent<engine::Animation>();
        if (!_animation)
            engine::Debug::LogErrorf("archer on '{}': no _animation (clip player); the clip counts as idle",
                                     gameObject()->name);
    }
    if (arrow && !arrowSpawner)
        engine::Debug::LogErrorf("archer on '{}': arrow is set but arrowSpawner is not; no arrow is made",
                                 gameObject()->name);
    // Called for its message only, so a missing _character is reported before the first shot.
    HasCharacter();
}

void archer::Update() { _updateAction(); }

void archer::RunShootAction() { _shootAction(); }

// ---- legacy-clip state machine ----

void archer::WaitForAttack() {
    // Testing shooting keeps a new attack from starting while an earlier routine is still in its
    // wait.
    if (_character && _character->IsAttacking && !shooting) StartShooting();
}

void archer::StartShooting() {
    _shootAction = engine::StoredAction<archer>(this, &archer::ShootingAction);
    // The routine makes an arrow itself. Without the override this path only changes the state and
    // asks for a flash, and arrows are left to the animation event.
    if (_activateShootOverride) StartCoroutine(ShootArrowRoutine());
    ShootParticles(true);
}

void archer::ShootingAction() {
    const bool clipPlaying = _animation && _animation->isPlaying();
    // The next shot starts when the clip has ended, or earlier when ArcherCanShoot is set on a
    // unit with an arrow. This state does not look at IsAttacking; it lasts until StopShooting or
    // a grenade request replaces it.
    if (!clipPlaying || (ArcherCanShoot && arrow)) {
        ShootParticles(true);
        StartShooting();
        // Used up here, so one setting of the flag brings forward one shot.
        ArcherCanShoot = false;
    }
}

void archer::ThrowGrenadeAction() {
    const bool clipPlaying = _animation && _animation->isPlaying();
    // The throw state waits for the clip to end and then hands over to ShootingAction through
    // StartShooting.
    if (!clipPlaying) {
        ShootParticles(true);
        StartShooting();
        ArcherCanShoot = false;
    }
}

void archer::StopShooting() {
    // A routine already running is not stopped: shooting stays true until its wait ends, and
    // WaitForAttack holds until then.
    _shootAction = engine::StoredAction<archer>(this, &archer::WaitForAttack);
    if (_character) _character->StartIdleAnimationAction();
    ShootParticles(false);
}

// ---- state-machine units ----

void archer::AnimatorShootUpdate() {
    engine::Animator* animator = _animator.get();
    if (!animator) return;
    const float normalized = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // normalizedTime keeps counting over loops, so its whole part is removed: 3.25 means a quarter
    // of the way through the current pass.
    const float fraction = normalized - std::floor(normalized);
    // The fraction stays past the shot point for the rest of the pass, so shooting is what
    // prevents a new routine in every frame.
    if (animator->GetBool(kAttackingParameter) && fraction >= kShotFraction && !shooting)
        StartCoroutine(ShootArrowRoutine());
    // The arrow in the hand is hidden again at kShotFraction, the same point from which a shot may
    // start.
    if (GameObject* hand = animationArrow.get())
        hand->SetActive(fraction > kHandArrowFraction && fraction < kShotFraction);
}

// ---- shots ----

void archer::FaceTowards(const Vector3& point) {
    engine::Transform* t = transform();
    t->LookAt(point);
    // LookAt also tilts the unit towards a higher or lower point. Keeping only the yaw leaves it
    // upright: angles of (30, 90, 0) become (0, 90, 0).
    t->SetEulerAngles(Vector3(0.0f, t->eulerAngles().y, 0.0f));
}

GameObject* archer::MakeArrow(bool isZombie) {
    if (!arrow) return nullptr;
    if (!arrowSpawner) return nullptr;  // reported at Start
    GameObject* copy = engine::Instantiate(arrow.get(), arrowSpawner->position(), arrowSpawner->rotation());
    if (!copy) return nullptr;
    _lastArrow = copy;
    if (auto* a = copy->GetComponent<Arrow>()) {
        // Filled in as soon as the copy exists, because the arrow's trigger handling uses the
        // owner to let the shooter pass and the flag to choose the splash victims.
        a->arrowOwner = gameObject();
        a->IsZombie = isZombie;
    }
    _launchPending = true;
    // Set for arrows from either path, so an arrow made by the animation event also closes the
    // gate in ShootArrowRoutine.
    _nextArrowTime = SceneClock() + kArrowInterval;
    return copy;
}

engine::Coroutine archer::ShootArrowRoutine() {
    shooting = true;
    engine::Transform* target = _character ? _character->currentTarget.get() : nullptr;
    // Without a target the unit keeps its present heading and still goes through the rest of the
    // shot.
    if (target) FaceTowards(target->position());
    if (arrow && SceneClock() > _nextArrowTime) MakeArrow(false);
    ShootParticles(true);
    if (_character) _character->PlayAttackSound();
    co_await engine::WaitForSeconds(kShootRoutineTime);
    shooting = false;
}

void archer::ShootVisualArrow() {
    if (!HasCharacter()) return;
    Character* character = _character.get();
    // Counted down before the test: a magazine of 2 gives arrows at 1 and 0, and the third call
    // reaches -1 and reloads.
    character->AmmoCurrent -= 1;
    character->PlayAttackSound();
    ShootParticles(true);
    // 0 still shoots; the shot that would take the magazine below empty only starts the reload.
    if (character->AmmoCurrent < 0) {
        character->StartReloading();
        return;
    }
    // Turning comes before the launch because the force is later rotated by this transform, so the
    // arrow leaves in the direction the unit faces.
    if (engine::Transform* target = character->currentTarget.get()) FaceTowards(target->position());
    MakeArrow(character->IsZombie());
}

void archer::LateUpdate() {
    // Moved on with the clock, so that the routine's gate never opens again once an arrow exists.
    _nextArrowTime += engine::Time::deltaTime;
    if (!arrow || !arrowSpawner || !_launchPending) return;
    LaunchPendingArrow();
}

void archer::LaunchPendingArrow() {
    GameObject* shot = _lastArrow.get();
    if (!shot) return;  // destroyed before its launch: it gets no force, and the launch stays pending
    if (!_character) {
        _launchPending = false;  // no aim point; reported at Start
        return;
    }
    engine::Transform* target = _character->currentTarget.get();
    // With no current target the arrow is aimed at the character's castle position.
    const Vector3 aim = target ? target->position() : _character->castleAttackPosition;
    const Vector3 from = transform()->position();
    _targetDistance = Vector3::Distance(from, aim);
    // Converted from the shooter's axes to world axes, as AddForce takes a world vector.
    const Vector3 force = transform()->TransformDirection(LaunchForce(_targetDistance, aim.y - from.y));
    if (auto* body = shot->GetComponent<engine::Rigidbody>()) {
        body->AddForce(force);
    } else if (!_loggedNoArrowBody) {
        _loggedNoArrowBody = true;
        engine::Debug::LogErrorf("archer on '{}': the arrow template '{}' has no Rigidbody; arrows are not launched",
                                 gameObject()->name, shot->name);
    }
    // Cleared even when there was no body to push, so the same arrow is not tried again every
    // frame.
    _launchPending = false;
}

// ---- flashes ----

void archer::ForceShootParticles() { ShootParticles(true); }

void archer::ShootParticles(bool on) {
    const float clock = SceneClock();
    // Requests to show and to hide pass the same gate, and one that comes too early is dropped,
    // not queued. With an interval of 0.1, a request accepted at 5.0 blocks others until the clock
    // is past 5.1.
    if (!(clock > _nextMuzzleTime)) return;
    _nextMuzzleTime = clock + _minMuzzleInterval;
    if (_useMuzzleFlashB) {
        if (GameObject* flash = _muzzleFlashB.get()) SetFlash(flash, on);
        // Cleared even if the second flash object is gone, so the next accepted request goes back
        // to the first. With both set, the order is first, second, first.
        _useMuzzleFlashB = false;
    } else if (GameObject* flash = _muzzleFlash.get()) {
        SetFlash(flash, on);
        if (_muzzleFlashB) _useMuzzleFlashB = true;
    }
}

// ---- grenades ----

void archer::StartActionThrowGrenade() {
    _shootAction = engine::StoredAction<archer>(this, &archer::ThrowGrenadeAction);
    // Cleared for each request, so a request made after an earlier throw gets its own grenade.
    _grenadeThrown = false;
    if (_activateShootOverride) StartCoroutine(ThrowGrenadeRoutine());
    ShootParticles(true);
}

engine::Coroutine archer::ThrowGrenadeRoutine() {
    shooting = true;
    if (engine::Transform* target = _character ? _character->currentTarget.get() : nullptr) {
        FaceTowards(target->position());
        // Remembered for the case that the target disappears during the aiming wait; ThrowGrenade
        // then uses this point.
        _grenadeTargetPos = target->position();
    }
    ShootParticles(false);
    co_await engine::WaitForSeconds(kGrenadeAimTime);
    // Overlapping throws share the flag: the first to get here throws, the others find it set.
    if (!_grenadeThrown) ThrowGrenade();
    co_await engine::WaitForSeconds(kGrenadeRecoverTime);
    shooting = false;
}

void archer::ThrowGrenade() {
    // Set before the checks, so a throw that fails on a missing position or template also counts
    // as done for overlapping routines.
    _grenadeThrown = true;
    if (!_grenadePos) {
        if (!_loggedNoGrenadePos)
            engine::Debug::LogErrorf("archer on '{}': _grenadePos is not set; no grenade is thrown",
                                     gameObject()->name);
        _loggedNoGrenadePos = true;
        return;
    }
    GameObject* grenade = ResourceSpawner::Spawn(kGrenadeTemplate, _grenadePos->position());
    if (!grenade) return;  // the spawner has logged it
    if (auto* g = grenade->GetComponent<Grenade>()) {
        g->IsArmy = _character && _character->IsArmy();
        g->IsZombie = _character && _character->IsZombie();
    }
    // The integer range leaves out its upper end, so the strength is 700 to 899. The direction has
    // length 1, so distance does not change the force.
    const int strength = engine::Random::Range(700, 900);
    engine::Transform* target = _character ? _character->currentTarget.get() : nullptr;
    const Vector3 to = target ? target->position() : _grenadeTargetPos;
    const Vector3 direction = (to - transform()->position()).normalized();
    if (auto* body = grenade->GetComponent<engine::Rigidbody>())
        body->AddForce(direction * static_cast<float>(strength));
}

void archer::ForceStopShooting() {
    // Only clip-driven units have a state to put back to waiting; units with an Animator just get
    // the request to hide the flash.
    if (_updateAction.Is(&archer::RunShootAction)) StopShooting();
    ShootParticles(false);
}

}  // namespace kestrune
