#pragma once
// ShootArrowAnimationEvent: sits on the model object whose attack clips carry the shooting event
// ("OnShoot") and forwards each event to the unit's archer (archer::ShootVisualArrow). Without _archer
// the event does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrune {

class archer;

class ShootArrowAnimationEvent : public engine::Component {
public:
    // Called by name from an animation event.
    void OnShoot();

    static void Reflect(engine::ClassBuilder<ShootArrowAnimationEvent>& c);

private:
    engine::Ref<archer> _archer;  // content
};

}  // namespace kestrune
