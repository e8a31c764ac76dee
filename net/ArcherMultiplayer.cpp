/*
 * Turns an attack animation into arrows on the network. Update polls the animator and starts one
 * shot coroutine at a time; the coroutine asks the host for an arrow and raises _launchPending,
 * and LateUpdate pushes the arrow once _lastArrow is known. On the host that reference is set
 * directly in CmdShoot, on the other peer by the RPC. Commands that arrive over the network pass
 * through CmdShootFromClient first, which limits their rate and normalises the rotation.
 */
#include "net/ArcherMultiplayer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkServer.h"
#include "engine/physics/Rigidbody.h"
#include "net/CharacterMultiplayer.h"

namespace kestrune {

using engine::Quaternion;
using engine::Vector3;

ArcherMultiplayer::ArcherMultiplayer() { RegisterCalls(); }

void ArcherMultiplayer::RegisterCalls() {
    // The initialiser of a static local runs once, so the first archer constructed registers the
    // delegates and later constructors pass straight through.
    static const bool done = [] {
        RegisterCommandDelegate(typeid(ArcherMultiplayer), kCmdShoot, &InvokeCmdShoot, "CmdShoot");
        RegisterRpcDelegate(typeid(ArcherMultiplayer), kRpcAssignArrow, &InvokeRpcAssignArrow, "RpcAssignArrow");
        engine::NetworkClasses::Register("ArcherMultiplayer", 0);
        return true;
    }();
    (void)done;
}

void ArcherMultiplayer::Reflect(engine::ClassBuilder<ArcherMultiplayer>& c) {
    c.Field("arrow", &ArcherMultiplayer::arrow)
        .Field("arrowSpawner", &ArcherMultiplayer::arrowSpawner)
        .Field("animationArrow", &ArcherMultiplayer::animationArrow);
}

// With d = 10 and h = 2 the force is (0, 120 + 90, 550) = (0, 210, 550). A target below the archer
// has a negative h, which lowers the upward part.
Vector3 ArcherMultiplayer::LaunchForce(float d, float h) { return Vector3(0.0f, 12.0f * d + 45.0f * h, 55.0f * d); }

void ArcherMultiplayer::Start() { _animator = GetComponent<engine::Animator>(); }

// Drops the whole part of normalizedTime, which counts finished loops: 3.97 gives 0.97. Without an
// animator the result is 0, which keeps the arrow in hand hidden.
float ArcherMultiplayer::Fraction() {
    engine::Animator* a = _animator.get();
    if (!a) return 0.0f;
    const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    return t - std::floor(t);
}

void ArcherMultiplayer::Update() {
    engine::Animator* a = _animator.get();
    // The fraction can stay at or above kShootFraction for several frames; _shooting keeps those
    // frames from each starting a routine.
    if (a && a->GetBool(CharacterMultiplayer::kAttacking) && Fraction() >= kShootFraction && !_shooting)
        StartCoroutine(ShootArrowRoutine());
    const float f = Fraction();
    if (engine::GameObject* inHand = animationArrow.get()) inHand->SetActive(f > kDrawFraction && f < kShootFraction);
}

engine::Coroutine ArcherMultiplayer::ShootArrowRoutine() {
    _shooting = true;
    if (engine::Transform* spawner = arrowSpawner.get()) CallCmdShoot(spawner->rotation());
    _launchPending = true;
    co_await engine::WaitForSeconds(kShotSeconds);
    _shooting = false;
}

void ArcherMultiplayer::LateUpdate() {
    if (!_launchPending) return;
    engine::GameObject* shot = _lastArrow.get();
    auto* unit = GetComponent<CharacterMultiplayer>();
    // Returning with _launchPending still set makes the next frame try again.
    if (!shot || !arrowSpawner || !unit) return;
    const Vector3 p = transform()->position();
    const Vector3 aim = unit->currentTarget ? unit->currentTarget->position() : unit->castleAttackPosition;
    const float d = Vector3::Distance(p, aim);
    const float h = aim.y - p.y;
    _targetDistance = d;
    if (auto* body = shot->GetComponent<engine::Rigidbody>())
        body->AddForce(transform()->rotation() * LaunchForce(d, h));
    _launchPending = false;
}

void ArcherMultiplayer::CallCmdShoot(const Quaternion& rotation) {
    remote::SendCommand(this, kCmdShoot, "CmdShoot", &ArcherMultiplayer::CmdShoot, rotation);
}

void ArcherMultiplayer::CallRpcAssignArrow(engine::GameObject* arrowObject) {
    remote::SendRpc(this, kRpcAssignArrow, "RpcAssignArrow", arrowObject);
}

void ArcherMultiplayer::InvokeCmdShoot(engine::NetworkBehaviour* target, engine::NetworkReader& reader) {
    remote::InvokeCommand(target, reader, "CmdShoot", &ArcherMultiplayer::CmdShootFromClient);
}

void ArcherMultiplayer::InvokeRpcAssignArrow(engine::NetworkBehaviour* target, engine::NetworkReader& reader) {
    remote::InvokeRpc(target, reader, "RpcAssignArrow", &ArcherMultiplayer::RpcAssignArrow);
}

void ArcherMultiplayer::CmdShootFromClient(const Quaternion& rotation) {
    const float now = engine::Time::time;
    // The limit is 0.45 s rather than 0.5, which leaves a tenth for uneven arrival.
    // _lastClientShot begins far in the past, so the first shot passes.
    if (now - _lastClientShot < kShotSeconds * 0.9f) return;
    _lastClientShot = now;
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                   rotation.w * rotation.w);
    // A rotation of length zero cannot be normalised, so identity takes its place instead of a
    // division by zero.
    CmdShoot(length > 1e-6f
                 ? Quaternion(rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length)
                 : Quaternion::identity);
}

void ArcherMultiplayer::CmdShoot(const Quaternion& rotation) {
    engine::Transform* spawner = arrowSpawner.get();
    if (!arrow || !spawner) return;
    engine::GameObject* shot = engine::Instantiate(arrow.get(), spawner->position(), rotation);
    if (!shot) return;
    _lastArrow = shot;
    engine::NetworkServer::Spawn(shot);
    CallRpcAssignArrow(shot);
}

void ArcherMultiplayer::RpcAssignArrow(engine::GameObject* arrowObject) { _lastArrow = arrowObject; }

}  // namespace kestrune
