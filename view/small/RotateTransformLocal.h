#pragma once
// RotateTransformLocal: turns by `_rotation` × frame time degrees about its own axes every frame.
// Content: "_rotation".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class RotateTransformLocal : public engine::Component {
public:
    void Update() override;

    static void Reflect(engine::ClassBuilder<RotateTransformLocal>& c);

private:
    engine::Vector3 _rotation;
};

}  // namespace kestrune
