/*
 * Shows a fill level by moving and scaling one node between an empty and a full pose.
 */
#include "units/field/ResourceBucketVisuals.h"

namespace kestrune {

void ResourceBucketVisuals::Reflect(engine::ClassBuilder<ResourceBucketVisuals>& c) {
    c.Field("_fill", &ResourceBucketVisuals::_fill)
        .Field("_scaleEmpty", &ResourceBucketVisuals::_scaleEmpty)
        .Field("_scaleFull", &ResourceBucketVisuals::_scaleFull)
        .Field("_posEmpty", &ResourceBucketVisuals::_posEmpty)
        .Field("_posFull", &ResourceBucketVisuals::_posFull);
    c.Method("SetFillPercent", &ResourceBucketVisuals::SetFillPercent);
}

void ResourceBucketVisuals::Start() { SetFillPercent(0.0f); }

void ResourceBucketVisuals::SetFillPercent(float percent) {
    engine::Transform* fill = _fill.get();
    if (!fill) return;
    // The argument is a fraction despite its name: 0.5 is half full and 50 reads as full. The
    // unclamped blends below would overshoot without this.
    const float p = engine::Mathf::Clamp01(percent);
    fill->SetLocalPosition(engine::Vector3::LerpUnclamped(_posEmpty, _posFull, p));
    fill->SetLocalScale(engine::Vector3::LerpUnclamped(_scaleEmpty, _scaleFull, p));
}

}  // namespace kestrune
