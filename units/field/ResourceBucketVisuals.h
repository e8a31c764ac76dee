#pragma once
// ResourceBucketVisuals: a fill gauge. SetFillPercent(p), p clamped to 0 … 1, puts `_fill` at the local
// position _posEmpty + (_posFull - _posEmpty) × p and local scale _scaleEmpty + (_scaleFull - _scaleEmpty)
// × p. Start shows it empty. Without `_fill` nothing happens.
// Content: "_fill" (node), "_scaleEmpty", "_scaleFull", "_posEmpty", "_posFull"; method "SetFillPercent".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune {

class ResourceBucketVisuals : public engine::Component {
public:
    void Start() override;
    void SetFillPercent(float percent);

    static void Reflect(engine::ClassBuilder<ResourceBucketVisuals>& c);

private:
    engine::Ref<engine::Transform> _fill;
    engine::Vector3 _scaleEmpty;
    engine::Vector3 _scaleFull;
    engine::Vector3 _posEmpty;
    engine::Vector3 _posFull;
};

}  // namespace kestrune
