/*
 * Runs one unit of the networked battle on the host and on the clients. Each peer moves its own
 * copy by the shared state number destination and sets the attack animation itself, while only the
 * host picks targets, deals damage, changes the state and removes the dead. Each host frame moves
 * first, then searches for a foe and a castle piece, then decides, then marks changed lives for
 * sending. Decisions travel as Rpc calls; positions, the order flag and lives travel as
 * synchronised values with dirty bits. A peer that receives the unit late gets the whole state at
 * once and resolves its references in later frames.
 */
#include "net/CharacterMultiplayer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "model/MobileMultiplayerState.h"
#include "net/CharacterManagerMultiplayer.h"
#include "units/field/Castle.h"
#include "units/ranged/archer.h"
#include "view/camera/Mobile.h"

namespace kestrune {

using engine::Vector3;

namespace {

// Start and HandleMoveClick find objects by these exact names. The bar must be a child of the
// health object, not of the unit itself, because the second search starts from the first result.
constexpr const char* kHealthName = "Health";
constexpr const char* kHealthBarName = "Healthbar";
constexpr const char* kSelectedMarkerName = "selected object";
constexpr const char* kMobileName = "Mobile";
constexpr const char* kMobileMultiplayerName = "Mobile multiplayer";
// An agent at rest: the crowd's avoidance may leave a velocity of (almost) nothing rather than exactly zero.
constexpr float kStandingStillSpeed = 0.01f;

// The decimal integer a castle piece is named by.
bool PieceIndex(const std::string& name, int& index) {
    // The whole name has to be the number: "12" gives 12, while "12 (1)" stops at the space and
    // fails, as does an empty name. Names need the plain form that std::to_string makes, since
    // RpcSetClosestCastle finds the piece by comparing with that text: "07" would read as 7 here
    // but not match "7" there.
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, index);
    return !name.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

// Constructing the first unit registers the calls, so the handlers are known before that unit can
// receive one.
CharacterMultiplayer::CharacterMultiplayer() { RegisterCalls(); }

void CharacterMultiplayer::RegisterCalls() {
    // The static's initialiser runs once per process, however many units are constructed; later
    // calls only pass over it.
    static const bool done = [] {
        RegisterCommandDelegate(typeid(CharacterMultiplayer), kCmdGoToClickedPosition, &InvokeCmdGoToClickedPosition,
                                "CmdGoToClickedPosition");
        RegisterRpcDelegate(typeid(CharacterMultiplayer), kRpcSetClosestCastle, &InvokeRpcSetClosestCastle,
                            "RpcSetClosestCastle");
        RegisterRpcDelegate(typeid(CharacterMultiplayer), kRpcSetCurrentTarget, &InvokeRpcSetCurrentTarget,
                            "RpcSetCurrentTarget");
        RegisterRpcDelegate(typeid(CharacterMultiplayer), kRpcChangeDestination, &InvokeRpcChangeDestination,
                            "RpcChangeDestination");
        RegisterRpcDelegate(typeid(CharacterMultiplayer), kRpcSetAnimation, &InvokeRpcSetAnimation, "RpcSetAnimation");
        RegisterRpcDelegate(typeid(CharacterMultiplayer), kRpcResumeAgent, &InvokeRpcResumeAgent, "RpcResumeAgent");
        engine::NetworkClasses::Register("CharacterMultiplayer", 0);
        return true;
    }();
    (void)done;
}

void CharacterMultiplayer::Reflect(engine::ClassBuilder<CharacterMultiplayer>& c) {
    // Only set-up values are exposed here. State that changes in battle, such as destination, the
    // target or the selection, is left out and starts from its defaults or from the network.
    c.Field("lives", &CharacterMultiplayer::lives)
        .Field("damage", &CharacterMultiplayer::damage)
        .Field("minAttackDistance", &CharacterMultiplayer::minAttackDistance)
        .Field("castleStoppingDistance", &CharacterMultiplayer::castleStoppingDistance)
        .Field("dieParticles", &CharacterMultiplayer::dieParticles)
        .Field("unitType", &CharacterMultiplayer::unitType)
        .Field("healthBarFill", &CharacterMultiplayer::healthBarFill);
}

// ---- synchronised values ----

void CharacterMultiplayer::SetClickedPosition(const Vector3& v) {
    // The comparison must come before the assignment, or a change could not be seen. Writing the
    // same value again sets no bit and so causes no traffic; the two setters below follow the same
    // rule.
    if (v != clickedPosition) SetDirtyBit(kClickedPositionBit);
    clickedPosition = v;
}

void CharacterMultiplayer::SetCurrentTargetPosition(const Vector3& v) {
    if (v != currentTargetPosition) SetDirtyBit(kCurrentTargetPositionBit);
    currentTargetPosition = v;
}

void CharacterMultiplayer::SetGoingToClickedPos(bool v) {
    if (v != goingToClickedPos) SetDirtyBit(kGoingToClickedPosBit);
    goingToClickedPos = v;
}

namespace {

// These two tests guard what OnDeserialize takes from a message: a text other than a side's tag is
// dropped and the unit keeps what it had, for instance when the sender's unit has no side yet.
bool KnownUnitTag(const std::string& tag) {
    return tag == CharacterMultiplayer::kPlayer1Unit || tag == CharacterMultiplayer::kPlayer2Unit;
}
bool KnownCastleTag(const std::string& tag) {
    return tag == CharacterMultiplayer::kPlayer1Castle || tag == CharacterMultiplayer::kPlayer2Castle;
}

}  // namespace

// Writes either the full state or the changed values. The order and types must match OnDeserialize
// exactly, because the stream carries no field names; a value added here has to be added there at
// the same place.
bool CharacterMultiplayer::OnSerialize(engine::NetworkWriter& writer, bool initialState) {
    // The full state has no mask in front. It also carries what otherwise travels only by Rpc
    // (state, target, animation, castle, side), since a peer that gets the unit later has missed
    // those calls.
    if (initialState) {
        writer.WriteVector3(clickedPosition);
        writer.WriteVector3(currentTargetPosition);
        writer.WriteBoolean(goingToClickedPos);
        writer.WriteFloat(lives);
        writer.WritePackedInt32(destination);
        const engine::Transform* t = currentTarget.get();
        const auto* identity = t ? t->gameObject()->GetComponent<engine::NetworkIdentity>() : nullptr;
        // A pointer means nothing on another machine, so the target goes as its network id, with 0
        // for no target or one without an identity.
        writer.WriteNetworkId(identity ? identity->netId() : 0u);
        auto* animator = gameObject() ? GetComponent<engine::Animator>() : nullptr;
        writer.WriteBoolean(animator && animator->GetBool(kAttacking));
        // A castle piece is sent by its number; -1 says that none is chosen, and the reader then
        // ignores the position that follows.
        writer.WritePackedInt32(_closestCastle ? _castleIndex : -1);
        writer.WriteVector3(castleAttackPosition);
        writer.WriteString(gameObject() ? gameObject()->tag : std::string());
        writer.WriteString(attackTag);
        writer.WriteString(attackCastleTag);
        const engine::GameObject* fill = healthBarFill.get();
        const auto* image = fill ? fill->GetComponent<engine::Image>() : nullptr;
        writer.WriteColor(image ? image->color : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        return true;
    }
    const std::uint32_t d = syncVarDirtyBits();
    // The mask comes first and tells the reader which values follow, in the order of the tests
    // below. With clicked position and lives changed, the message holds the mask, one vector and
    // one float; with nothing changed it is a zero mask and the result is false.
    writer.WritePackedUInt32(d);
    if (d & kClickedPositionBit) writer.WriteVector3(clickedPosition);
    if (d & kCurrentTargetPositionBit) writer.WriteVector3(currentTargetPosition);
    if (d & kGoingToClickedPosBit) writer.WriteBoolean(goingToClickedPos);
    if (d & kLivesBit) writer.WriteFloat(lives);
    return d != 0;
}

// For a full state the mask is made up with the four bits set, so both kinds of message share the
// reads below. A value whose bit is missing keeps its present content.
void CharacterMultiplayer::OnDeserialize(engine::NetworkReader& reader, bool initialState) {
    // Read everything first, so that a message that does not read changes nothing.
    const std::uint32_t mask =
        initialState ? (kClickedPositionBit | kCurrentTargetPositionBit | kGoingToClickedPosBit | kLivesBit)
                     : reader.ReadPackedUInt32();
    const Vector3 clicked = (mask & kClickedPositionBit) ? reader.ReadVector3() : clickedPosition;
    const Vector3 targetPosition = (mask & kCurrentTargetPositionBit) ? reader.ReadVector3() : currentTargetPosition;
    const bool going = (mask & kGoingToClickedPosBit) ? reader.ReadBoolean() : goingToClickedPos;
    const float newLives = (mask & kLivesBit) ? reader.ReadFloat() : lives;
    if (!initialState) {
        if (!reader.ok()) return;
        clickedPosition = clicked;
        currentTargetPosition = targetPosition;
        goingToClickedPos = going;
        // NaN or infinity is dropped and the former lives stay, as the health bar is fed from this
        // field each frame.
        if (std::isfinite(newLives)) lives = newLives;
        return;
    }
    const int code = reader.ReadPackedInt32();
    const std::uint32_t target = reader.ReadNetworkId();
    const bool attacking = reader.ReadBoolean();
    const int castleIndex = reader.ReadPackedInt32();
    const Vector3 castlePosition = reader.ReadVector3();
    const std::string tag = reader.ReadString();
    const std::string unitAttackTag = reader.ReadString();
    const std::string unitAttackCastleTag = reader.ReadString();
    const engine::Color barColor = reader.ReadColor();
    if (!reader.ok()) return;
    clickedPosition = clicked;
    currentTargetPosition = targetPosition;
    goingToClickedPos = going;
    if (std::isfinite(newLives)) lives = newLives;
    // Move knows the states 1 to 4, and 0 means that it does nothing; a code outside that range
    // leaves the present state in place.
    if (code >= 0 && code <= 4) destination = code;
    // The target may not exist on this peer yet, so only its id is kept. TakePendingState turns it
    // into a reference once the object can be found.
    _pendingTarget = target;
    engine::GameObject* go = gameObject();
    // The animator is looked up here rather than taken from _animator, which stays empty until
    // Start has run.
    if (auto* animator = go ? GetComponent<engine::Animator>() : nullptr) animator->SetBool(kAttacking, attacking);
    if (castleIndex >= 0) {
        _pendingCastle = castleIndex;
        castleAttackPosition = castlePosition;
    }
    // The bar's colour marks the side, so it is taken only together with a valid tag. The tag also
    // matters for the pending castle: RpcSetClosestCastle derives the enemy castle from it.
    if (go && KnownUnitTag(tag)) {
        go->tag = tag;
        if (engine::GameObject* fill = healthBarFill.get())
            if (auto* image = fill->GetComponent<engine::Image>()) image->color = barColor;
    }
    if (KnownUnitTag(unitAttackTag)) attackTag = unitAttackTag;
    if (KnownCastleTag(unitAttackCastleTag)) attackCastleTag = unitAttackCastleTag;
}

// Tries once per frame on clients to resolve what the full state could only name. A target or
// castle that an Rpc has set in the meantime is not overwritten.
void CharacterMultiplayer::TakePendingState() {
    if (_pendingTarget != 0 && !currentTarget) {
        if (engine::NetworkIdentity* identity = engine::NetworkIdentity::Find(_pendingTarget)) {
            currentTarget = identity->transform();
            _pendingTarget = 0;
        }
    }
    if (_pendingCastle >= 0 && !_closestCastle) {
        // Reuses the Rpc body as a plain local call with the position already received. If the
        // piece is not found, or the unit has no side yet, _closestCastle stays empty and the
        // number is kept for the next frame.
        RpcSetClosestCastle(castleAttackPosition, _pendingCastle);
        if (_closestCastle) _pendingCastle = -1;
    }
}

// ---- set-up and frame ----

void CharacterMultiplayer::Start() {
    _animator = GetComponent<engine::Animator>();
    selected = false;
    SetGoingToClickedPos(false);
    _agent = GetComponent<engine::NavMeshAgent>();
    engine::Transform* health = transform()->Find(kHealthName);
    _healthRoot = health ? health->gameObject() : nullptr;
    engine::Transform* bar = health ? health->Find(kHealthBarName) : nullptr;
    _healthBar = bar ? bar->gameObject()->GetComponent<engine::Slider>() : nullptr;
    engine::Transform* marker = transform()->Find(kSelectedMarkerName);
    _selectedMarker = marker ? marker->gameObject() : nullptr;
    if (_selectedMarker) _selectedMarker->SetActive(false);
    // A full bar stands for the lives held at this moment: with 80 lives at Start, 40 later show
    // as half.
    if (_healthBar) _healthBar->maxValue = lives;
    // A missing agent or slider is reported but does not end the set-up; later uses of both test
    // for null, so the rest of the unit goes on working.
    if (!_agent)
        engine::Debug::LogErrorf("CharacterMultiplayer on '{}': no NavMeshAgent; the unit stands still",
                                 gameObject()->name);
    if (!_healthBar)
        engine::Debug::LogErrorf("CharacterMultiplayer on '{}': no \"{}/{}\" slider; no health bar", gameObject()->name,
                                 kHealthName, kHealthBarName);
    // Kept because a move order can change the agent's stopping distance; RpcResumeAgent puts this
    // value back.
    _defaultStoppingDistance = _agent ? _agent->stoppingDistance : 0.0f;
}

void CharacterMultiplayer::Update() {
    if (engine::GameObject* root = _healthRoot.get()) {
        if (engine::Camera* camera = engine::Camera::main()) {
            const Vector3 p = transform()->position();
            // The look-at point is the camera's position mirrored through the unit, so the bar
            // turns its back to the camera's mirror image and reads the right way round. With the
            // unit at (0, 0, 0) and the camera at (0, 10, -10) it looks at (0, -10, 10).
            root->transform()->LookAt(2.0f * p - camera->transform()->position());
        }
    }
    if (engine::Slider* bar = _healthBar.get()) bar->SetValueWithoutNotify(lives);
    if (engine::GameObject* marker = _selectedMarker.get()) marker->SetActive(selected);

    // Comes before Move so that a target or castle resolved in this frame is used at once.
    if (!isServer()) TakePendingState();
    Move();
    HandleMoveClick();
    if (!isServer()) return;

    SearchTarget();
    if (engine::Transform* t = currentTarget.get()) SetCurrentTargetPosition(t->position());
    SearchCastle();
    Decide();
    // Other units and the bomb write lives directly, without a setter, so the change is found by
    // comparing with the value last marked. Several hits between two checks become one update.
    if (lives != _sentLives) {
        SetDirtyBit(kLivesBit);
        _sentLives = lives;
    }
    // The limit is 1, not 0: a unit left with 0.6 lives dies. This comes after the search and
    // decision, so a dying unit still completes its last frame.
    if (lives < 1.0f) Die();
}

Castle* CharacterMultiplayer::closestCastle() const { return _closestCastle.get(); }

engine::NavMeshAgent* CharacterMultiplayer::agent() const { return _agent.get(); }

bool CharacterMultiplayer::AttackingFlag() const { return _animator && _animator->GetBool(kAttacking); }

void CharacterMultiplayer::SetAttacking(bool value) {
    if (engine::Animator* a = _animator.get()) a->SetBool(kAttacking, value);
}

// The point is brought to the unit's own height so that it turns only about the vertical and does
// not tilt towards higher or lower ones. Closer than 0.0001 in the plane there is no usable
// direction, and the rotation stays.
void CharacterMultiplayer::FaceAtOwnHeight(const Vector3& point) {
    const Vector3 p = transform()->position();
    if ((Vector3(point.x, p.y, point.z) - p).sqrMagnitude() < 1e-8f) return;
    transform()->LookAt(Vector3(point.x, p.y, point.z));
}

void CharacterMultiplayer::Move() {
    engine::NavMeshAgent* nav = _agent.get();
    const float dt = engine::Time::deltaTime;
    const Vector3 p = transform()->position();
    // The states are 1 chase and fight a foe, 2 walk to the castle, 3 walk to the clicked point, 4
    // attack the castle. Each peer carries them out on its own agent, but lives are reduced only
    // on the host, or a hit would count once per peer.
    switch (destination) {
        case 1: {
            engine::Transform* t = currentTarget.get();
            if (!t || goingToClickedPos) break;
            // The chase and its range test use the synchronised position, so peers steer to the
            // same point; the local copy of the foe serves only for facing.
            if (nav) nav->SetDestination(currentTargetPosition);
            if (nav && Vector3::Distance(currentTargetPosition, p) <= nav->stoppingDistance) {
                FaceAtOwnHeight(t->position());
                SetAttacking(true);
                if (auto* foe = t->gameObject()->GetComponent<CharacterMultiplayer>(); foe && isServer())
                    foe->lives -= dt * damage;
            }
            break;
        }
        case 2:
            if (nav) {
                nav->SetDestination(castleAttackPosition);
                // State 4 stops the agent, and a new destination alone is not relied on to start
                // it again.
                nav->Resume();
            }
            SetAttacking(false);
            break;
        case 3:
            if (nav) nav->SetDestination(clickedPosition);
            SetAttacking(false);
            break;
        case 4: {
            Castle* piece = _closestCastle.get();
            if (!piece) break;
            // The piece's size is added because the distance is measured to its position, not its
            // edge. The test governs stopping and the animation only; the damage below relies on
            // Decide, which enters and leaves state 4 by the same reach.
            if (Vector3::Distance(p, castleAttackPosition) <= castleStoppingDistance + piece->size) {
                if (nav) nav->Stop();
                SetAttacking(true);
            }
            FaceAtOwnHeight(piece->transform()->position());
            if (isServer()) piece->lives -= dt * damage;
            break;
        }
        default:
            break;
    }
}

void CharacterMultiplayer::HandleMoveClick() {
    if (!selected) return;
    const bool mobile = engine::GameObject::Find(kMobileName) != nullptr;
    const bool mobileMultiplayer = engine::GameObject::Find(kMobileMultiplayerName) != nullptr;
    const bool leftDown = engine::Input::GetMouseButtonDown(0);
    // The right button orders a move unless the "Mobile" object exists. With a touch control
    // object present, the left button does so, but only while that control's move mode is on,
    // since the same press otherwise has other uses.
    const bool acts = (engine::Input::GetMouseButtonDown(1) && !mobile) ||
                      (leftDown && mobile && Mobile::selectionModeMove) ||
                      (leftDown && mobileMultiplayer && MobileMultiplayerState::selectionModeMove);
    if (!acts) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RaycastHit hit;
    // The first thing hit must be the ground itself; a press on a unit or a castle gives no order.
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit) || !hit.collider ||
        !hit.collider->gameObject()->CompareTag(CharacterManagerMultiplayer::kBattleGroundTag))
        return;
    if (engine::GameObject* marker = CharacterManagerMultiplayer::target.get()) {
        marker->transform()->SetPosition(hit.point);
        marker->SetActive(true);
    }
    // The host runs the body directly. A client sends the command, which arrives at
    // CmdGoToClickedPositionFromClient and has its point checked there.
    if (isServer())
        CmdGoToClickedPosition(hit.point);
    else
        CallCmdGoToClickedPosition(hit.point);
}

// ---- the host's decisions ----

void CharacterMultiplayer::SearchTarget() {
    if (attackTag.empty() || attackTag == "Untagged") return;
    _targets = engine::GameObject::FindGameObjectsWithTag(attackTag);
    const Vector3 p = transform()->position();
    float best = std::numeric_limits<float>::infinity();
    for (engine::GameObject* go : _targets) {
        // An object already marked for destruction can still be found by its tag and must not
        // become a target.
        if (!go || go->isPendingDestroy()) continue;
        const float d = Vector3::Distance(go->transform()->position(), p);
        if (d >= best) continue;
        best = d;
        // A held target is kept even when another foe comes nearer. While there is none, each
        // announcement in this loop names a closer foe than the one before, so the last one
        // counts.
        if (!currentTarget) {
            const auto* identity = go->GetComponent<engine::NetworkIdentity>();
            CallRpcSetCurrentTarget(NetworkId{identity ? identity->netId() : 0u});
        }
    }
}

// Chooses the nearest standing piece once and keeps it while the reference holds; when it is gone,
// the next frame searches again.
void CharacterMultiplayer::SearchCastle() {
    if (_closestCastle || attackCastleTag.empty() || attackCastleTag == "Untagged") return;
    const auto pieces = engine::GameObject::FindGameObjectsWithTag(attackCastleTag);
    if (pieces.empty()) return;
    const Vector3 p = transform()->position();
    float best = std::numeric_limits<float>::infinity();
    int bestIndex = 0;
    for (engine::GameObject* go : pieces) {
        int index = 0;
        if (!go || go->isPendingDestroy() || !PieceIndex(go->name, index)) continue;
        Castle* piece = go->GetComponent<Castle>();
        if (!piece || piece->lives <= 0.0f) continue;
        const float d = Vector3::Distance(go->transform()->position(), p);
        if (d >= best) continue;
        best = d;
        bestIndex = index;
        // The host's reference is set here directly and ends as the nearest piece when the loop is
        // done. Other peers get the number and position, from which RpcSetClosestCastle finds
        // their own copy.
        _closestCastle = piece;
    }
    if (Castle* piece = _closestCastle.get()) {
        _castleIndex = bestIndex;
        CallRpcSetClosestCastle(piece->transform()->position(), bestIndex);
    }
}

// Picks the state by rank: a move order first, then a foe in range, then the castle. Calls go out
// for the state only when it differs from the present one, which keeps a steady unit from sending
// each frame.
void CharacterMultiplayer::Decide() {
    engine::NavMeshAgent* nav = _agent.get();
    const Vector3 p = transform()->position();
    const float stopping = nav ? nav->stoppingDistance : 0.0f;
    if (goingToClickedPos) {
        const bool standing = !nav || nav->velocity().magnitude() < kStandingStillSpeed;
        // The extra 1 allows for agents that halt a little short: with a stopping distance of 1.5,
        // anything under 2.5 counts as arrived. Outside the selection mode, standing still is
        // enough to end the order.
        const bool arrived = Vector3::Distance(p, clickedPosition) < stopping + 1.0f;
        if ((arrived || !CharacterManagerMultiplayer::selectionMode) && standing) CallRpcResumeAgent();
        return;
    }
    engine::Transform* t = currentTarget.get();
    const float toTarget = t ? Vector3::Distance(t->position(), p) : 0.0f;
    // A unit already attacking the castle ignores foes until it leaves state 4.
    if (t && toTarget < minAttackDistance && destination != 4) {
        if (destination != 1) CallRpcChangeDestination(1);
        // Move sets the attack flag within the stopping distance but does not clear it in state 1,
        // so this does: with a stopping distance of 2 and the foe now at 6, the unit goes back to
        // running after it.
        if (toTarget > stopping && AttackingFlag()) CallRpcSetAnimation(kAttacking, false);
        return;
    }
    Castle* piece = _closestCastle.get();
    // With castleStoppingDistance 3 and a piece of size 2 the reach is 5: at distance 4 the unit
    // attacks, at 6 it walks. Without a piece it gets state 2 and heads for the last castle
    // position known.
    const int wanted =
        piece && Vector3::Distance(p, castleAttackPosition) <= castleStoppingDistance + piece->size ? 4 : 2;
    if (destination != wanted) CallRpcChangeDestination(wanted);
}

void CharacterMultiplayer::Die() {
    // Destruction need not take effect at once, so a further Update could arrive here; the flag
    // keeps the effect and the kill report from being repeated.
    if (_dead) return;
    _dead = true;
    if (const engine::GameObject* fx = dieParticles.get()) {
        engine::GameObject* effect = engine::Instantiate(
            fx, transform()->position() + Vector3(0.0f, kDeathEffectHeight, 0.0f), transform()->rotation());
        if (effect) engine::NetworkServer::Spawn(effect);
    }
    for (CharacterManagerMultiplayer* manager : engine::FindObjectsOfType<CharacterManagerMultiplayer>()) {
        engine::Transform* camera = manager->transform()->Find("Camera");
        // Managers sit on each player's object, and only one whose camera is active reports, so
        // that the others do not count the same death again.
        if (camera && camera->gameObject()->activeInHierarchy()) manager->enemyUnitKilled(gameObject()->tag, unitType);
    }
    // Must stay last, because the effect and the report above still read this unit's position, tag
    // and type.
    engine::NetworkServer::Destroy(gameObject());
}

// ---- remote calls ----

void CharacterMultiplayer::CallCmdGoToClickedPosition(const Vector3& point) {
    // In this group the id and name must be the ones registered in RegisterCalls, and the
    // arguments must follow the order of the body's parameters, since the receiver reads them back
    // by position.
    remote::SendCommand(this, kCmdGoToClickedPosition, "CmdGoToClickedPosition",
                        &CharacterMultiplayer::CmdGoToClickedPosition, point);
}
void CharacterMultiplayer::CallRpcSetCurrentTarget(NetworkId target) {
    remote::SendRpc(this, kRpcSetCurrentTarget, "RpcSetCurrentTarget", target);
}
void CharacterMultiplayer::CallRpcSetClosestCastle(const Vector3& position, int castleIndex) {
    remote::SendRpc(this, kRpcSetClosestCastle, "RpcSetClosestCastle", position, castleIndex);
}
void CharacterMultiplayer::CallRpcChangeDestination(int code) {
    remote::SendRpc(this, kRpcChangeDestination, "RpcChangeDestination", code);
}
void CharacterMultiplayer::CallRpcSetAnimation(const std::string& name, bool value) {
    remote::SendRpc(this, kRpcSetAnimation, "RpcSetAnimation", name, value);
}
void CharacterMultiplayer::CallRpcResumeAgent() { remote::SendRpc(this, kRpcResumeAgent, "RpcResumeAgent"); }

void CharacterMultiplayer::InvokeCmdGoToClickedPosition(engine::NetworkBehaviour* target, engine::NetworkReader& r) {
    // Bound to the checking variant rather than to CmdGoToClickedPosition, so a point from the
    // network cannot reach the body without the field test.
    remote::InvokeCommand(target, r, "CmdGoToClickedPosition", &CharacterMultiplayer::CmdGoToClickedPositionFromClient);
}
void CharacterMultiplayer::InvokeRpcSetCurrentTarget(engine::NetworkBehaviour* target, engine::NetworkReader& r) {
    remote::InvokeRpc(target, r, "RpcSetCurrentTarget", &CharacterMultiplayer::RpcSetCurrentTarget);
}
void CharacterMultiplayer::InvokeRpcSetClosestCastle(engine::NetworkBehaviour* target, engine::NetworkReader& r) {
    remote::InvokeRpc(target, r, "RpcSetClosestCastle", &CharacterMultiplayer::RpcSetClosestCastle);
}
void CharacterMultiplayer::InvokeRpcChangeDestination(engine::NetworkBehaviour* target, engine::NetworkReader& r) {
    remote::InvokeRpc(target, r, "RpcChangeDestination", &CharacterMultiplayer::RpcChangeDestination);
}
void CharacterMultiplayer::InvokeRpcSetAnimation(engine::NetworkBehaviour* target, engine::NetworkReader& r) {
    remote::InvokeRpc(target, r, "RpcSetAnimation", &CharacterMultiplayer::RpcSetAnimation);
}
void CharacterMultiplayer::InvokeRpcResumeAgent(engine::NetworkBehaviour* target, engine::NetworkReader& r) {
    remote::InvokeRpc(target, r, "RpcResumeAgent", &CharacterMultiplayer::RpcResumeAgent);
}

void CharacterMultiplayer::CmdGoToClickedPositionFromClient(const Vector3& point) {
    if (!CharacterManagerMultiplayer::OnField(point)) {
        engine::Debug::LogWarningf("CmdGoToClickedPosition for '{}': ({}, {}, {}) is not on the field; ignored",
                                   gameObject()->name, point.x, point.y, point.z);
        return;
    }
    CmdGoToClickedPosition(point);
}

void CharacterMultiplayer::CmdGoToClickedPosition(const Vector3& point) {
    // The flag and the point are set before state 3 is announced, because Move heads for
    // clickedPosition in that state and Decide leaves the unit alone while the flag is set.
    SetGoingToClickedPos(true);
    SetClickedPosition(point);
    CallRpcChangeDestination(3);
    // An archer walks to a point with a stopping distance of its own, which Decide's arrival test
    // reads too. It lasts until RpcResumeAgent ends the order.
    if (GetComponent<archer>())
        if (engine::NavMeshAgent* nav = _agent.get()) nav->stoppingDistance = kArcherMoveStoppingDistance;
    if (AttackingFlag()) CallRpcSetAnimation(kAttacking, false);
}

void CharacterMultiplayer::RpcChangeDestination(int code) {
    // Code 0 keeps the present state and only lets the agent go on. Resuming is needed for any
    // change out of state 4, where the agent was stopped.
    if (code != 0) destination = code;
    if (engine::NavMeshAgent* nav = _agent.get()) nav->Resume();
}

void CharacterMultiplayer::RpcSetAnimation(const std::string& name, bool value) {
    if (name.empty()) return;
    if (engine::Animator* a = _animator.get()) a->SetBool(name, value);
}

void CharacterMultiplayer::RpcResumeAgent() {
    // Ends the order but leaves destination at 3; the host's next Decide is then free to choose 1,
    // 2 or 4 and announces it.
    SetGoingToClickedPos(false);
    engine::NavMeshAgent* nav = _agent.get();
    if (!nav) return;
    nav->stoppingDistance = _defaultStoppingDistance;
    nav->Resume();
}

void CharacterMultiplayer::RpcSetCurrentTarget(NetworkId target) {
    // An id unknown on this peer leaves the former target in place.
    if (engine::NetworkIdentity* identity = engine::NetworkIdentity::Find(target.value))
        currentTarget = identity->transform();
}

void CharacterMultiplayer::RpcSetClosestCastle(const Vector3& position, int castleIndex) {
    // Stored before the piece is looked up, so that state 2 has a place to walk to even when no
    // piece is found.
    castleAttackPosition = position;
    // The enemy castle follows from the unit's own tag. The tag is needed beside the number, as
    // both castles may have a piece of the same name; a unit without a side finds none.
    const char* castleTag = gameObject()->CompareTag(kPlayer1Unit)   ? kPlayer2Castle
                            : gameObject()->CompareTag(kPlayer2Unit) ? kPlayer1Castle
                                                                     : nullptr;
    if (!castleTag) return;
    const std::string name = std::to_string(castleIndex);
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(castleTag))
        if (go->name == name)
            if (Castle* piece = go->GetComponent<Castle>()) {
                _closestCastle = piece;
                _castleIndex = castleIndex;
            }
}

}  // namespace kestrune
