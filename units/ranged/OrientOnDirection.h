#pragma once
// OrientOnDirection: makes a part face back along the path just walked. Start records this component's
// position and asks for OrientToLastPosition by name at once and every 0.13 s after; each call turns
// `_objectToOrient` so that its forward points at the recorded position (no turn when it stands on it),
// then records the current position. Nothing turns without `_objectToOrient`.
// Content: "_objectToOrient"; method "OrientToLastPosition".
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace kestrune {

class OrientOnDirection : public engine::Component {
public:
    static constexpr float kInterval = 0.13f;

    void Start() override;
    void OrientToLastPosition();

    static void Reflect(engine::ClassBuilder<OrientOnDirection>& c);

private:
    engine::Ref<engine::Transform> _objectToOrient;
    engine::Vector3 _lastPosition;
};

}  // namespace kestrune
