#pragma once
// ArcherMultiplayer: the ranged add-on of a networked unit, beside its CharacterMultiplayer. It times each
// shot by the attack animation, shows the arrow in hand during the draw, has the host spawn a real arrow
// on the network (CmdShoot), tells every peer which arrow that was (RpcAssignArrow) and throws the arrow.
//
// Every frame, every peer: with "Attacking" on and the fraction of layer 0's normalised time at or past
// 0.95, a shot starts unless one runs (the routine: CmdShoot with arrowSpawner's rotation, a launch
// pending, 0.5 s, done); animationArrow is shown exactly while 0.25 < fraction < 0.95.
// After all per-frame work (LateUpdate), while a launch is pending and the last arrow is known: the force
// (0, 12 d + 45 h, 55 d) in the unit's own axes, d the distance and h the height difference to the target
// (or to castleAttackPosition without one), goes to the arrow's rigid body as a plain force.
// On the host CallCmdShoot runs CmdShoot at once; on the client it sends the command only from Player 2's
// archers (the layer's authority rule), and the client throws the arrow RpcAssignArrow named last.
// A client's CmdShoot for one archer closer than kShotSeconds to its last one is ignored (no real archer
// shoots faster), so a client cannot flood the host with arrows.
//
// Content: "arrow" (a networked template with a rigid body), "arrowSpawner", "animationArrow".
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/NetworkHash.h"
#include "net/RemoteCalls.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace kestrune {

class ArcherMultiplayer : public engine::NetworkBehaviour {
public:
    static constexpr int kCmdShoot = engine::NetworkCallId("ArcherMultiplayer:Cmd:CmdShoot");
    static constexpr int kRpcAssignArrow = engine::NetworkCallId("ArcherMultiplayer:Rpc:RpcAssignArrow");
    static constexpr float kShootFraction = 0.95f;
    static constexpr float kDrawFraction = 0.25f;
    static constexpr float kShotSeconds = 0.5f;

    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::Transform> arrowSpawner;
    engine::Ref<engine::GameObject> animationArrow;

    ArcherMultiplayer();
    static void RegisterCalls();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    engine::Coroutine ShootArrowRoutine();

    void CallCmdShoot(const engine::Quaternion& rotation);
    void CallRpcAssignArrow(engine::GameObject* arrowObject);
    static void InvokeCmdShoot(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    static void InvokeRpcAssignArrow(engine::NetworkBehaviour* target, engine::NetworkReader& reader);
    void CmdShoot(const engine::Quaternion& rotation);
    void RpcAssignArrow(engine::GameObject* arrowObject);

    // The launch force in the unit's own axes for a target d away and h higher.
    static engine::Vector3 LaunchForce(float d, float h);

    bool shooting() const { return _shooting; }
    bool launchPending() const { return _launchPending; }
    engine::GameObject* lastArrow() const { return _lastArrow.get(); }
    float targetDistance() const { return _targetDistance; }

    static void Reflect(engine::ClassBuilder<ArcherMultiplayer>& c);

private:
    float Fraction();
    void CmdShootFromClient(const engine::Quaternion& rotation);

    bool _shooting = false;
    bool _launchPending = false;
    engine::Ref<engine::GameObject> _lastArrow;
    float _targetDistance = 0.0f;
    engine::Ref<engine::Animator> _animator;
    float _lastClientShot = -1e9f;
};

}  // namespace kestrune
