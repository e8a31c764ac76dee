#pragma once
// EnergyBall: a homing ball emitted by ShootEnergyBall. Before its first frame it picks its target once
// (FindTarget) from GameModel::EnemyTargets when the shooter is an enemy (SetIsEnemy), else from
// GameModel::PlayerTargets: the nearest member, except that a member within 2 of the ball, once chosen,
// is kept against nearer ones later in the list. It never retargets.
//
// Every frame: it fizzles when its target is gone or 20 s have passed; otherwise it moves towards the
// target's position raised by 2, at 10 units per second without overshooting, and once closer than 0.2
// to that point it strikes: a target with a Character loses a random integer 7 … 14 of lives, twice over
// for Bot and BotAlien, nothing for Skeleton; then the ball is destroyed.
//
// Fizzle: every particle system in the ball stops emitting, is taken out of the ball's hierarchy and
// removed 5 s later (DestroyAfterTime); then the ball is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace kestrune {

class EnergyBall : public engine::Component {
public:
    static constexpr float kLifeTime = 20.0f;
    static constexpr float kSpeed = 10.0f;
    static constexpr float kAimHeight = 2.0f;
    static constexpr float kStrikeDistance = 0.2f;
    static constexpr float kKeepTargetDistance = 2.0f;
    static constexpr int kMinDamage = 7;
    static constexpr int kMaxDamage = 14;  // included

    // Seconds since the ball's first frame.
    float timer = 0.0f;

    // The shooter is on the enemy side; call before the ball's first frame.
    void SetIsEnemy();

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<EnergyBall>& c);

    engine::Transform* target() const { return _target.get(); }
    bool isEnemy() const { return _isEnemy; }

private:
    void FindTarget();
    void Fizzle();
    void Strike();

    bool _isEnemy = false;
    engine::Ref<engine::Transform> _target;
};

}  // namespace kestrune
