#pragma once
// EnemyTail: one segment of a trailing tail. At Start it leaves its parent (keeping its world pose) and
// moves on its own from then on. Every frame: once `_head` (the node this segment follows) is gone the
// segment destroys itself, so a tail dies one segment per frame behind its unit. Otherwise, when it is
// more than 4.3 from `_head` and `_tailMain`'s LastTailTime exceeds 0.13 s, it jumps onto `_head`'s
// position and resets LastTailTime. A segment without `_tailMain` never moves (logged once at Start).
// Content: "_head", "_tailMain".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune {

class EnemyTailMain;

class EnemyTail : public engine::Component {
public:
    static constexpr float kMoveInterval = 0.13f;

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<EnemyTail>& c);

private:
    engine::Ref<engine::Transform> _head;
    engine::Ref<EnemyTailMain> _tailMain;
    float _followDistance = 4.3f;
};

}  // namespace kestrune
