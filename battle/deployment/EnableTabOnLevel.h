#pragma once
// EnableTabOnLevel: a tab button that opens at `_neededLevel`. Start: below that level its Button stops
// being interactable, and every Image below it except its own and every Text below it take
// (1, 1, 1, 0.3).
#include "engine/core/Component.h"

namespace kestrune {

class EnableTabOnLevel : public engine::Component {
public:
    void Start() override;

    static void Reflect(engine::ClassBuilder<EnableTabOnLevel>& c);

    // Content.
    int _neededLevel = 0;
};

}  // namespace kestrune
