#pragma once
// PauseAfterDelay: a development aid that pauses the engine's editor `_timeDelay` seconds after start.
// This engine has no editor (Application::isEditor is false), so in every build it does nothing.
#include "engine/core/Component.h"

namespace kestrune {

class PauseAfterDelay : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<PauseAfterDelay>& c);

    // Content.
    float _timeDelay = 0.2f;
};

}  // namespace kestrune
