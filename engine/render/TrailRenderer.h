#pragma once
// TrailRenderer: a ribbon behind a moving object. After each frame's work (LateUpdate) it adds the
// object's world position to its points once the object has moved `minVertexDistance` from the last one,
// and drops points older than `time` seconds (scaled time, so a paused game keeps its trails). It is
// drawn as a strip facing the camera from the object back through the points, `startWidth` wide and
// `startColor` at the object, blending to `endWidth` and `endColor` at the age of `time`. While
// `emitting` is off no point is added and the old ones fade out. Content fields: "time",
// "minVertexDistance", "startWidth", "endWidth", "startColor", "endColor", "emitting" and the Renderer's.
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        float time = 0.0f;  // Time::time when it was added
    };

    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;

    // Oldest first.
    const std::vector<Point>& points() const { return _points; }
    int positionCount() const { return static_cast<int>(_points.size()); }
    void Clear() { _points.clear(); }
    // Width and colour at a point `age` seconds old.
    float WidthAt(float age) const;
    Color ColorAt(float age) const;
    Bounds bounds() const override;

    void OnEnable() override;
    void LateUpdate() override;

    static void Reflect(ClassBuilder<TrailRenderer>& c);

private:
    std::vector<Point> _points;
};

}  // namespace engine
