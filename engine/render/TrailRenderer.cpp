/*
 * Records where the object has been and works out the trail's extent, width and colour from that.
 * LateUpdate drops expired points from the front of the list and appends new ones at the back, so
 * it stays in time order. WidthAt and ColorAt share one age fraction, so both blends run in step.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A zero or negative time gives 1, the end look, instead of a division by zero.
float AgeFraction(float age, float time) { return time > 0.0f ? Mathf::Clamp01(age / time) : 1.0f; }
}  // namespace

float TrailRenderer::WidthAt(float age) const { return Mathf::Lerp(startWidth, endWidth, AgeFraction(age, time)); }

Color TrailRenderer::ColorAt(float age) const { return Color::Lerp(startColor, endColor, AgeFraction(age, time)); }

Bounds TrailRenderer::bounds() const {
    Bounds b(transform()->position(), Vector3::zero);
    for (const Point& p : _points) b.Encapsulate(p.position);
    return b;
}

// A trail switched off and on again starts where the object is, not where it was.
void TrailRenderer::OnEnable() {
    _points.clear();
    Renderer::OnEnable();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time;
    // The expired points form a prefix: with time 0.5 and now 2.0, a point from 1.4 goes and one
    // from 1.5 stays.
    const auto expired = std::find_if(_points.begin(), _points.end(),
                                      [&](const Point& p) { return now - p.time <= std::max(time, 0.0f); });
    _points.erase(_points.begin(), expired);
    if (!emitting) return;
    const Vector3 here = transform()->position();
    // With minVertexDistance at 0, the 1e-4 floor keeps a resting object from adding a point every
    // frame.
    if (_points.empty() || Vector3::Distance(_points.back().position, here) >= std::max(minVertexDistance, 1e-4f))
        _points.push_back({here, now});
}

void TrailRenderer::Reflect(ClassBuilder<TrailRenderer>& c) {
    c.Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting);
}

}  // namespace engine
