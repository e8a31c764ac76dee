/*
 * Gives checked access to the points of a polyline and turns them into world space. SetPosition
 * and GetPosition apply the same index check, and WorldPosition adds the object's transform when
 * the points are local. bounds() runs WorldPosition over the list, so the box follows a moved
 * object in that case.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

// A negative count becomes 0, since casting -1 to an unsigned size would ask for a huge list.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogErrorf("LineRenderer on '{}': position index {} is outside 0..{}", gameObject()->name, index,
                         positionCount() - 1);
        return;
    }
    positions[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogErrorf("LineRenderer on '{}': position index {} is outside 0..{}", gameObject()->name, index,
                         positionCount() - 1);
        return Vector3::zero;
    }
    return positions[static_cast<std::size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    // With local points a bad index, read as zero, yields the transformed local origin.
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    // On an empty list WorldPosition(0) would log an index error.
    if (positions.empty()) return Renderer::bounds();
    Bounds b(WorldPosition(0), Vector3::zero);
    for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
    return b;
}

void LineRenderer::Reflect(ClassBuilder<LineRenderer>& c) {
    c.Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
}

}  // namespace engine
