#pragma once
// TouchControlsSwitch: shows the on-screen controls ("Mobile", kept hidden in content so that keyboard
// and mouse drive the battle camera) once the platform has delivered a touch, and then stops looking.
// Its presence is what switches the battle camera to touch input, so a desktop never sees them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class TouchControlsSwitch : public engine::Component {
public:
    // Content: the controls' root object.
    engine::Ref<engine::GameObject> controls;

    void Update() override;

    static void Reflect(engine::ClassBuilder<TouchControlsSwitch>& c);
};

}  // namespace kestrune
