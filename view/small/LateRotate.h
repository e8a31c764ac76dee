#pragma once
// LateRotate: every frame after animation has posed the object (LateUpdate), turns it by `_rotation`
// degrees about its own axes, not scaled by frame time: on a pose the animation sets anew each frame this
// is a fixed offset; on an unanimated object it adds up every frame.
// Content: "_rotation".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class LateRotate : public engine::Component {
public:
    void LateUpdate() override;

    static void Reflect(engine::ClassBuilder<LateRotate>& c);

private:
    engine::Vector3 _rotation;
};

}  // namespace kestrune
