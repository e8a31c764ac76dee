#pragma once
// CharacterMultiplayer: one unit of the networked battle, a networked object the host spawns from a
// troop's template with authority given to its player's connection; RpcAddTags (CharacterManagerMultiplayer)
// then gives it its side's tag, attackTag, attackCastleTag and bar colour.
//
// Both peers run, every frame: the health bar (faces away from the camera, shows lives, the "selected
// object" marker while selected), the movement of the current destination code, and HandleMoveClick.
//   0 none; 1 chase: while currentTarget is present and no move order runs, walk to currentTargetPosition
//   and, within the agent's stopping distance (≤), face the target at own height, "Attacking" on, the
//   target's lives fall by dt × damage; 2 march: walk to castleAttackPosition, resume, "Attacking" off;
//   3 move order: walk to clickedPosition, "Attacking" off; 4 siege: while the castle piece is present,
//   within castleStoppingDistance + its size (≤) stop and "Attacking" on; always face it and lower its
//   lives by dt × damage.
// Only the host then decides: the target (the first improvement in list order while it has none, one
// RpcSetCurrentTarget per improvement), currentTargetPosition (synchronised), the castle piece (the
// nearest piece tagged attackCastleTag whose name is a decimal integer, announced with
// RpcSetClosestCastle), the end of a move order (RpcResumeAgent once the unit stands still, arrived within
// the stopping distance + 1 or the host's selection mode off), the destination code (1 when the target is
// nearer than minAttackDistance and no siege runs; else 4 within reach of the piece, else 2) and death
// (lives below 1: the networked dieParticles 2 above the unit, the kill reported through the host's own
// deployment controller, the object destroyed on every peer).
//
// Synchronised values (written on the host; dirty bits 1, 2, 4, 8): clickedPosition, currentTargetPosition,
// goingToClickedPos, lives. Every peer clears goingToClickedPos before the first frame and in
// RpcResumeAgent. Lives are the host's: only the host lowers them (chase and siege damage, the bomb), and
// a client shows what the host last sent, so both peers show the same health and castle strength
// whatever their frame rates. The whole state a spawn carries (a client that joins late gets every unit
// this way) also holds what the host said by client calls before: the side's tags and bar colour, the
// destination code, the target, the castle piece and the "Attacking" flag; a target or piece that is not
// there yet on the client is taken once it is.
//
// Move orders: a selected unit of the local player takes the right button (no "Mobile" object) or the
// left button while the on-screen controls' move-selection mode is on ("Mobile" or "Mobile multiplayer"),
// on a point of the "Battle ground"; the marker "target" shows it; the host runs CmdGoToClickedPosition,
// the client sends it. A command from a client for a point that is not on the field is ignored.
//
// Content: "lives", "damage", "minAttackDistance", "castleStoppingDistance", "dieParticles" (a networked
// template), "unitType", "healthBarFill" (the object whose Image is the bar's coloured fill); the
// template also needs a NavMeshAgent, an Animator with the bool "Attacking" and the children "Health"
// (with "Healthbar", a Slider) and "selected object".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkHash.h"
#include "net/RemoteCalls.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Slider;
class Transform;
}  // namespace engine

namespace kestrune {

class Castle;

class CharacterMultiplayer : public engine::NetworkBehaviour {
public:
    static constexpr int kCmdGoToClickedPosition =
        engine::NetworkCallId("CharacterMultiplayer:Cmd:CmdGoToClickedPosition");
    static constexpr int kRpcSetClosestCastle = engine::NetworkCallId("CharacterMultiplayer:Rpc:RpcSetClosestCastle");
    static constexpr int kRpcSetCurrentTarget = engine::NetworkCallId("CharacterMultiplayer:Rpc:RpcSetCurrentTarget");
    static constexpr int kRpcChangeDestination = engine::NetworkCallId("CharacterMultiplayer:Rpc:RpcChangeDestination");
    static constexpr int kRpcSetAnimation = engine::NetworkCallId("CharacterMultiplayer:Rpc:RpcSetAnimation");
    static constexpr int kRpcResumeAgent = engine::NetworkCallId("CharacterMultiplayer:Rpc:RpcResumeAgent");

    static constexpr std::uint32_t kClickedPositionBit = 1;
    static constexpr std::uint32_t kCurrentTargetPositionBit = 2;
    static constexpr std::uint32_t kGoingToClickedPosBit = 4;
    static constexpr std::uint32_t kLivesBit = 8;

    static constexpr const char* kAttacking = "Attacking";
    static constexpr const char* kPlayer1Unit = "Player 1 unit";
    static constexpr const char* kPlayer2Unit = "Player 2 unit";
    static constexpr const char* kPlayer1Castle = "Player 1 castle";
    static constexpr const char* kPlayer2Castle = "Player 2 castle";
    static constexpr float kDeathEffectHeight = 2.0f;
    static constexpr float kArcherMoveStoppingDistance = 2.0f;

    // Content.
    float lives = 100.0f;
    float damage = 10.0f;
    float minAttackDistance = 3.0f;
    float castleStoppingDistance = 2.0f;
    engine::Ref<engine::GameObject> dieParticles;
    std::string unitType;
    engine::Ref<engine::GameObject> healthBarFill;

    // Written by code.
    std::string attackTag = "Untagged";
    std::string attackCastleTag = "Untagged";
    bool selected = false;
    engine::Ref<engine::Transform> currentTarget;
    engine::Vector3 castleAttackPosition;
    int destination = 0;

    // Synchronised values; the setters mark them dirty when they change.
    engine::Vector3 clickedPosition;
    engine::Vector3 currentTargetPosition;
    bool goingToClickedPos = false;
    void SetClickedPosition(const engine::Vector3& v);
    void SetCurrentTargetPosition(const engine::Vector3& v);
    void SetGoingToClickedPos(bool v);

    CharacterMultiplayer();
    static void RegisterCalls();

    void Start() override;
    void Update() override;

    void HandleMoveClick();

    // Send operations.
    void CallCmdGoToClickedPosition(const engine::Vector3& point);
    void CallRpcSetCurrentTarget(NetworkId target);
    void CallRpcSetClosestCastle(const engine::Vector3& position, int castleIndex);
    void CallRpcChangeDestination(int code);
    void CallRpcSetAnimation(const std::string& name, bool value);
    void CallRpcResumeAgent();

    // Handlers.
    static void InvokeCmdGoToClickedPosition(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcSetCurrentTarget(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcSetClosestCastle(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcChangeDestination(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcSetAnimation(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcResumeAgent(engine::NetworkBehaviour* target, engine::NetworkReader& reader);

    // Bodies.
    void CmdGoToClickedPosition(const engine::Vector3& point);
    void RpcSetCurrentTarget(NetworkId target);
    void RpcSetClosestCastle(const engine::Vector3& position, int castleIndex);
    void RpcChangeDestination(int code);
    void RpcSetAnimation(const std::string& name, bool value);
    void RpcResumeAgent();

    bool OnSerialize(engine::NetworkWriter& writer, bool initialState) override;
    void OnDeserialize(engine::NetworkReader& reader, bool initialState) override;

    Castle* closestCastle() const;
    engine::NavMeshAgent* agent() const;
    float defaultStoppingDistance() const { return _defaultStoppingDistance; }

    static void Reflect(engine::ClassBuilder<CharacterMultiplayer>& c);

private:
    void Move();
    void SearchTarget();
    void SearchCastle();
    void Decide();
    void Die();
    bool AttackingFlag() const;
    void SetAttacking(bool value);
    void FaceAtOwnHeight(const engine::Vector3& point);
    // A client's move order for the validated point.
    void CmdGoToClickedPositionFromClient(const engine::Vector3& point);

    engine::Ref<engine::NavMeshAgent> _agent;
    std::vector<engine::GameObject*> _targets;
    engine::Ref<engine::GameObject> _healthRoot;
    engine::Ref<engine::Slider> _healthBar;
    engine::Ref<engine::GameObject> _selectedMarker;
    float _defaultStoppingDistance = 0.0f;
    engine::Ref<Castle> _closestCastle;
    // The whole state's target and castle piece, until they exist here (0 and -1: none).
    void TakePendingState();
    engine::Ref<engine::Animator> _animator;
    bool _dead = false;
    float _sentLives = 0.0f;
    std::uint32_t _pendingTarget = 0;
    int _pendingCastle = -1;
    int _castleIndex = -1;
};

}  // namespace kestrune
