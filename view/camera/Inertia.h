#pragma once
// Inertia: pans a camera rig sideways along the battlefield with a swipe and lets it coast after the
// finger lifts, between two markers: _minXPos (the player's castle end) and _maxXPos (the enemy's end).
// It tests the bounds on the world x of its own object but moves `refObject` along that object's own x
// axis, so its object must move with the rig (the camera inside it, for instance).
//
// The swipe area is where the pointer's x / screen width > 0.1 and y / screen height < 0.85 (bottom-left
// origin). The pointer and the primary button are the mouse's, or the first touch's while a finger is
// down (the platform does not turn touches into mouse events).
//
// Two paths, chosen every frame:
//   mouse path (a platform without touch, like the engine's editor): a drag inside the area sets
//     speed := ("Mouse X", "Mouse Y", 0) and eases avgSpeed towards it by 5 × dt; on release speed takes
//     avgSpeed and then dies away by dt × lerpSpeed per frame; outside the area the swipe ends. At a bound
//     a speed that would go further out is zeroed; refObject moves by −speed.x each frame.
//   touch path: a press inside the area starts a swipe; while exactly one finger swipes inside the area
//     speed := its pixel movement and avgSpeed eases towards it by dt (restarting from zero in every frame
//     within 100 units of either marker, so a swipe that ends there barely coasts); when the finger lifts
//     or leaves the area speed takes avgSpeed, and speed dies away by dt per frame. Beyond a marker with a
//     speed leading further out, both speeds are zeroed and its object is put back at the marker's x.
//     The move −0.1 × speed.x is made only when the predicted x, own x − 0.1 × speed.x, lies strictly
//     between the markers; otherwise it is skipped whole.
// Without both markers it does nothing (logged once). A switched-off Inertia does nothing (the level flow and the
// settings menu switch Instance). Instance is set when the component wakes and cleared when it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace kestrune {

class Inertia : public engine::Component {
public:
    static constexpr float kAreaMinX = 0.1f;        // of the screen width
    static constexpr float kAreaMaxY = 0.85f;       // of the screen height
    static constexpr float kEdgeSlowdown = 100.0f;  // touch path: no build-up of coasting this near a marker
    static constexpr float kTouchMoveFactor = 0.1f;
    static constexpr float kMouseEase = 5.0f;
    static constexpr float kNearEnemyCastle = 7.0f;
    static constexpr float kNearPlayerCastle = 10.0f;

    inline static engine::Ref<Inertia> Instance;

    engine::Vector3 speed;
    engine::Vector3 avgSpeed;
    bool swiping = false;
    engine::Touch lastTouch;

    // Content.
    float lerpSpeed = 1.0f;
    engine::Ref<engine::Transform> refObject;
    engine::Ref<engine::Transform> _minXPos;
    engine::Ref<engine::Transform> _maxXPos;

    // Own world x > max x − 7 (false exactly there).
    bool CameraNearEnemyCastle() const;
    // Own world x < min x + 10 (false exactly there).
    bool CameraNearPlayerCastle() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<Inertia>& c);

private:
    void UpdateMouse(float dt, float minX, float maxX);
    void UpdateTouch(float dt, float minX, float maxX);
    // Moves refObject along its own x axis.
    void MoveRef(float dx);
    bool _warnedMarkers = false;
};

}  // namespace kestrune
