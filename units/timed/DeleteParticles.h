#pragma once
// DeleteParticles: before its first frame, schedules the destruction of its object `lifetime` scaled
// seconds later.
#include "engine/core/Component.h"

namespace kestrune {

class DeleteParticles : public engine::Component {
public:
    float lifetime = 1.0f;

    void Start() override;

    static void Reflect(engine::ClassBuilder<DeleteParticles>& c);
};

}  // namespace kestrune
