#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from the receiving object.
// The pointers are valid during the callback only.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;            // world point between the two surfaces
    Vector3 normal;           // unit, from the other collider towards this one
    float separation = 0.0f;  // signed distance of the surfaces, negative when they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its body, or null for a static collider
    Transform* transform = nullptr;    // its object's transform
    // This side's velocity minus the other side's, both taken before the step that resolved the contact
    // (a static side counts as still).
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  // at least one
};

}  // namespace engine
