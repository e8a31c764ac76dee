#pragma once
// Transform: local pose (position, rotation, scale) relative to the parent, and the world pose derived
// from it. World values are computed on demand from the parent chain.
//
// Pose watches: a service that mirrors world poses (physics) hangs a PoseWatch on a node and hears, once,
// that the node's world pose may have changed: its own local pose, scale or parent, or an ancestor's.
// The watch's `changed` flag stays set until its owner clears it, and the callback runs only when the
// flag goes up, so a service learns of each moved node once however often it moved. Each node counts
// the watches at or below it and lists its children that have some, so a change walks only the
// branches that are watched (without touching the others).
//
// Work spread over threads (each thread moving nodes no other thread touches) defers the callbacks:
// while a thread has a list set with DeferWatchCallbacks, a watch that goes up there is added to the
// list, tagged, and its caller runs the callbacks afterwards on one thread.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform;

struct PoseWatch {
    void (*onChange)(PoseWatch*) = nullptr;  // runs when `changed` goes up
    void* owner = nullptr;                   // for the callback
    bool changed = false;
    bool positionOnly = false;  // hear only of changes that may move the node's world position
    Transform* node = nullptr;  // the watched node; null when not attached (or its node is gone)
    PoseWatch* next = nullptr;
};

class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        Moved(true);
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q.normalized();
        Moved(false);
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        Moved(false);
    }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) {
        _localRotation = Quaternion::Euler(e);
        Moved(false);
    }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    // Turns the object so that its forward is `dir`.
    void SetForward(const Vector3& dir) { SetRotation(Quaternion::LookRotation(dir)); }

    // Points from local to world space: scale, rotation and translation of the whole chain.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions: rotation only. Vectors: rotation and scale.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    void Translate(const Vector3& delta, Space space = Space::Self);
    // Euler angles applied z, x, y, about the object's own axes (Self) or the world's.
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns forward towards the target; up is kept as near worldUp as it can be. No turn at zero distance.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up) {
        if (target) LookAt(target->position(), worldUp);
    }

    Transform* parent() const { return _parent; }
    // worldPositionStays keeps the world pose (position, rotation, and scale as far as it can); otherwise
    // the local values are kept and the world pose follows the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // A direct child by name, or a path of names ("Body/Head").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();

    // Pose watches (see the top of this file). A watch is on one node at a time.
    void AddWatch(PoseWatch* w);
    void RemoveWatch(PoseWatch* w);
    // For the calling thread: null runs callbacks at once (the default).
    static void DeferWatchCallbacks(std::vector<std::pair<std::size_t, PoseWatch*>>* list, std::size_t tag = 0);

    ~Transform() override;

    static void Reflect(ClassBuilder<Transform>& c);

private:
    friend class GameObject;
    friend class ObjectStore;
    // `position`: this node's own position changed (a turn or a new scale of it moves only its children).
    void Moved(bool position) {
        if (_watchedBelow > 0) NotifyMoved(position);
    }
    void NotifyMoved(bool position);
    void AdjustWatched(int delta);
    void LeaveParentWatchCount();
    void JoinParentWatchCount();
    // Lets go of every watch on this node without touching other nodes (the node goes with its store).
    void DropWatches();
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    PoseWatch* _watches = nullptr;
    std::int32_t _watchedBelow = 0;            // watches on this node and its descendants
    std::vector<Transform*> _watchedChildren;  // the children whose count is not zero
};

}  // namespace engine
