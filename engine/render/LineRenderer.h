#pragma once
// LineRenderer: a polyline through `positions` (world space, or the object's local space when
// useWorldSpace is false), its width and colour blended from start to end; `loop` joins the last point
// to the first. Content fields: "positions", "useWorldSpace", "loop", "startWidth", "endWidth",
// "startColor", "endColor".
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows the list with zero points or cuts it.
    void SetPositionCount(int count);
    // Out-of-range indices log an error and change (or read) nothing.
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    Vector3 WorldPosition(int index) const;
    Bounds bounds() const override;

    static void Reflect(ClassBuilder<LineRenderer>& c);
};

}  // namespace engine
