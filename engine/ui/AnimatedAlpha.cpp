/*
 * Drives a CanvasGroup's alpha from the Animator's current state. Each LateUpdate works out the
 * seconds spent in the state, compares them with last frame's to notice a fresh start, and
 * evaluates the matching curve. The offset taken at that start is kept until the next one.
 */
#include "engine/ui/AnimatedAlpha.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

float AlphaCurve::Evaluate(float seconds) const {
    if (keys.empty()) return 1.0f;
    if (seconds <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Vector2 a = keys[i - 1], b = keys[i];
        // With keys (0, 0) and (0.2, 1), 0.05 seconds gives 0 + 1 * 0.05 / 0.2 = 0.25.
        if (seconds <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (seconds - a.x) / (b.x - a.x) : b.y;
    }
    return keys.back().y;
}

void AlphaCurve::Reflect(RecordBuilder<AlphaCurve>& r) {
    r.Field("state", &AlphaCurve::state).Field("keys", &AlphaCurve::keys);
}

void AnimatedAlpha::LateUpdate() {
    auto* animator = GetComponent<Animator>();
    auto* group = GetComponent<CanvasGroup>();
    if (!animator || !group) {
        if (!_reported)
            Debug::LogErrorf("AnimatedAlpha on '{}' needs an Animator and a CanvasGroup", gameObject()->name);
        _reported = true;
        return;
    }
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    const float elapsed = info.normalizedTime * info.length;
    // Time running backwards within the same state means it was restarted.
    const bool began = info.name != _state || elapsed < _seconds;
    _state = info.name;
    _seconds = elapsed;
    for (const AlphaCurve& curve : curves) {
        if (curve.state != info.name) continue;
        float seconds = elapsed;
        if (info.loop && info.length > 0.0f) seconds = std::fmod(seconds, info.length);
        // Must read the group's alpha before the next line overwrites it. Opening a panel already
        // at 1 with a 0 to 1 curve gives offset 1, and the clamp then holds it at 1.
        if (began) _offset = group->alpha - curve.Evaluate(0.0f);
        group->alpha = Mathf::Clamp01(curve.Evaluate(seconds) + _offset);
        group->blocksRaycasts = group->interactable = group->alpha > 0.0f;
        return;
    }
}

void AnimatedAlpha::Reflect(ClassBuilder<AnimatedAlpha>& c) { c.Field("curves", &AnimatedAlpha::curves); }

}  // namespace engine
