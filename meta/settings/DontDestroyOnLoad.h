#pragma once
// DontDestroyOnLoad: when its object is created (Awake), marks the object's tree to survive scene loads.
// The mark sits on the object that is the root at that moment; while that object is the child of a scene
// object it goes down with its parent, as any child does.
#include "engine/core/Component.h"

namespace kestrune {

class DontDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};

}  // namespace kestrune
