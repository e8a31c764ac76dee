#pragma once
// MoveCamera: hands the main camera to the swipe rig when the player clicks or taps on anything solid.
// Every frame a ray from the main camera through the pointer (the first touch while one is down) is cast
// without a length limit against every collider; when it hits and the primary button (or a finger) went
// down this frame, inertia's refObject becomes _root and the main camera becomes a child of _root,
// keeping its world pose. After the first time this changes nothing. A click on empty sky does nothing.
// Without a main camera, an Inertia or a _root it does nothing (logged once).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace kestrune {

class Inertia;

class MoveCamera : public engine::Component {
public:
    // Content.
    engine::Ref<Inertia> inertia;
    engine::Ref<engine::Transform> _root;

    void Update() override;

    static void Reflect(engine::ClassBuilder<MoveCamera>& c);

private:
    bool _warned = false;
};

}  // namespace kestrune
