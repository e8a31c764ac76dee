/*
 * Moves a tail segment in jumps rather than smoothly; segments that refer to the same
 * EnemyTailMain take turns through its timer.
 */
#include "units/looks/EnemyTail.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "units/looks/EnemyTailMain.h"

namespace kestrune {

void EnemyTail::Reflect(engine::ClassBuilder<EnemyTail>& c) {
    c.Field("_head", &EnemyTail::_head).Field("_tailMain", &EnemyTail::_tailMain);
}

void EnemyTail::Start() {
    if (!_tailMain)
        engine::Debug::LogErrorf("EnemyTail on '{}': no _tailMain set; the segment stays where it is",
                                 gameObject()->name);
    // Detached, the segment no longer inherits its parent's movement, so from here on Update alone
    // places it.
    transform()->SetParent(nullptr, true);
}

void EnemyTail::Update() {
    const engine::Transform* head = _head.get();
    if (!head) {
        engine::Destroy(gameObject());
        return;
    }
    EnemyTailMain* main = _tailMain.get();
    if (!main) return;
    if (engine::Vector3::Distance(transform()->position(), head->position()) > _followDistance &&
        main->LastTailTime > kMoveInterval) {
        transform()->SetPosition(head->position());
        // Clearing the shared timer here also holds back segments updated later in this frame,
        // since 0 is not above kMoveInterval.
        main->LastTailTime = 0.0f;
    }
}

}  // namespace kestrune
