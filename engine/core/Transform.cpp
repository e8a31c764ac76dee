/*
 * Stores each node's pose relative to its parent and derives world values by walking up the parent
 * chain on every call, with no cache. World setters convert back into local values and then call
 * Moved. Reparenting keeps the child lists, the active state and the pose-watch counts in step.
 * Those counts let a move notification descend only into branches that hold a watch.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Per thread, so threads can collect callbacks in separate lists. While this is null, callbacks
// run at once.
thread_local std::vector<std::pair<std::size_t, PoseWatch*>>* tDeferred = nullptr;
thread_local std::size_t tDeferTag = 0;
}  // namespace

// The list is borrowed and must outlive the deferral; pass null to return to immediate callbacks.
// The tag is stored with each entry, so the caller can tell which piece of work produced it.
void Transform::DeferWatchCallbacks(std::vector<std::pair<std::size_t, PoseWatch*>>* list, std::size_t tag) {
    tDeferred = list;
    tDeferTag = tag;
}

void Transform::Reflect(ClassBuilder<Transform>& c) {
    c.Field("localPosition", &Transform::_localPosition)
        .Field("localRotation", &Transform::_localRotation)
        .Field("localScale", &Transform::_localScale);
}

// Composed as translation * rotation * scale, so a point is scaled first, then rotated, then
// moved, the same order as in TransformPoint.
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = glm::mat4(1.0f);
    m = glm::translate(m, glm::vec3(_localPosition));
    m = m * glm::mat4_cast(glm::quat(_localRotation));
    m = glm::scale(m, glm::vec3(_localScale));
    return _parent ? _parent->localToWorldMatrix() * m : m;
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Moved(true);
}

Quaternion Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const Quaternion& q) {
    // Removes the parent's rotation from the left, since world = parent * local. Normalizing keeps
    // rounding errors from building up over repeated turns.
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * q : q).normalized();
    Moved(false);
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated parent with uneven
// scale it is only an approximation of the true world scale.
Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = _localPosition + _localRotation * Vector3::Scale(_localScale, p);
    return _parent ? _parent->TransformPoint(local) : local;
}

// Undoes TransformPoint from the outermost ancestor inwards: translation, then rotation, then
// scale. With local position x = 1, scale 2 and no rotation or parent, local x = 3 maps to 2 * 3 +
// 1 = 7, and back to (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
    // An axis scaled to zero has no inverse; it yields 0 instead of an infinity or NaN.
    auto safe = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
    return {safe(v.x, _localScale.x), safe(v.y, _localScale.y), safe(v.z, _localScale.z)};
}

// Applies rotation and scale but no translation, as suits an offset between two points.
Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 local = _localRotation * Vector3::Scale(_localScale, v);
    return _parent ? _parent->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 inParent = _parent ? _parent->InverseTransformVector(v) : v;
    Vector3 r = Quaternion::Inverse(_localRotation) * inParent;
    auto safe = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
    return {safe(r.x, _localScale.x), safe(r.y, _localScale.y), safe(r.z, _localScale.z)};
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; the world case multiplies the
        // world rotation on the left.
        _localRotation = (_localRotation * q).normalized();
        Moved(false);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        _localRotation = (_localRotation * Quaternion::AngleAxis(degrees, axis)).normalized();
        Moved(false);
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    // IsChildOf walks up from the new parent; finding this node there means that the link would
    // close a loop and the upward walks would never end.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Debug::LogError("SetParent: '" + gameObject()->name + "' cannot become a child of its own descendant");
        return;
    }
    if (newParent && &newParent->gameObject()->store() != &gameObject()->store()) {
        Debug::LogError("SetParent: '" + gameObject()->name + "' and its new parent belong to different stores");
        return;
    }
    // The world pose and active state depend on the ancestors, so they are read before the link
    // changes.
    Vector3 p = position();
    Quaternion q = rotation();
    Vector3 s = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    // Must run while _parent is still the old parent, just as JoinParentWatchCount must run after
    // the new one is set; otherwise the counts would be changed on the wrong branch.
    LeaveParentWatchCount();
    if (_parent) std::erase(_parent->_children, this);
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    JoinParentWatchCount();
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(q);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one;
        // Divides out the new parent's scale: world scale 6 under a parent of 2 becomes local 3.
        // Where the parent's scale is 0, the world value is kept as the local one.
        auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {safe(s.x, ps.x), safe(s.y, ps.y), safe(s.z, ps.z)};
    }
    // Needed even when the local pose is kept, because the same local values mean another world
    // pose under the new parent.
    Moved(true);
    GameObject* go = gameObject();
    go->RefreshActive(_parent ? _parent->gameObject()->activeInHierarchy() : true);
    // World is told only when the effective state flips, so moving between two active parents
    // triggers neither call.
    if (wasActive && !go->activeInHierarchy())
        World::Get().Deactivate(go);
    else if (!wasActive && go->activeInHierarchy())
        World::Get().Activate(go);
}

// ---- pose watches ----

Transform::~Transform() { DropWatches(); }

// Adds `delta` to the watch count of this node and its ancestors; a node whose count starts or stops
// being zero joins or leaves its parent's list of watched children.
void Transform::AdjustWatched(int delta) {
    // For a chain root/arm/hand, the first watch on hand raises all three counts to 1 and links
    // hand into arm's list and arm into root's. A second watch makes the counts 2 and leaves the
    // lists as they are.
    for (Transform* t = this; t && delta != 0; t = t->_parent) {
        const bool was = t->_watchedBelow > 0;
        t->_watchedBelow += delta;
        const bool now = t->_watchedBelow > 0;
        if (t->_parent && was != now) {
            if (now)
                t->_parent->_watchedChildren.push_back(t);
            else
                std::erase(t->_parent->_watchedChildren, t);
        }
    }
}

// Takes the whole subtree's count off the old ancestors in one step; this node's own count stays,
// ready for JoinParentWatchCount to add elsewhere.
void Transform::LeaveParentWatchCount() {
    if (!_parent || _watchedBelow == 0) return;
    std::erase(_parent->_watchedChildren, this);
    _parent->AdjustWatched(-_watchedBelow);
}

void Transform::JoinParentWatchCount() {
    if (!_parent || _watchedBelow == 0) return;
    _parent->_watchedChildren.push_back(this);
    _parent->AdjustWatched(_watchedBelow);
}

void Transform::AddWatch(PoseWatch* w) {
    // A watch has a single next link, so it can be in one node's list only and leaves its former
    // node first.
    if (w->node) w->node->RemoveWatch(w);
    w->node = this;
    w->next = _watches;
    _watches = w;
    AdjustWatched(1);
}

void Transform::RemoveWatch(PoseWatch* w) {
    if (w->node != this) return;
    // Walks the links rather than the nodes, so removing the head needs no special case.
    for (PoseWatch** p = &_watches; *p; p = &(*p)->next)
        if (*p == w) {
            *p = w->next;
            AdjustWatched(-1);
            break;
        }
    w->node = nullptr;
    w->next = nullptr;
}

void Transform::DropWatches() {
    for (PoseWatch* w = _watches; w;) {
        // Saved before the links are cleared. Clearing node keeps the watch from pointing at a
        // destroyed transform.
        PoseWatch* next = w->next;
        w->node = nullptr;
        w->next = nullptr;
        w = next;
    }
    _watches = nullptr;
    _watchedBelow = 0;
    _watchedChildren.clear();
}

void Transform::NotifyMoved(bool position) {
    // The changed flag latches: further moves skip the watch until its flag is cleared, so a burst
    // of moves gives one callback. A pure rotation also skips positionOnly watches on this node.
    for (PoseWatch* w = _watches; w; w = w->next)
        if (!w->changed && (position || !w->positionOnly)) {
            w->changed = true;
            if (!w->onChange) continue;
            if (tDeferred)
                tDeferred->emplace_back(tDeferTag, w);
            else
                w->onChange(w);
        }
    // Children get true even for a pure rotation, because turning a parent swings their world
    // positions.
    for (Transform* child : _watchedChildren) child->NotifyMoved(true);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("GetChild: index " + std::to_string(index) + " out of range on '" + gameObject()->name + "'");
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

// Follows names separated by slashes, one level per part. An empty path returns this node, and
// among siblings with the same name the first wins.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->_children)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Counts a node as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& list = _parent->_children;
    std::erase(list, this);
    // Clamped after the removal, so the index refers to the remaining siblings: in A, B, C, moving
    // A to 2 gives B, C, A, and any larger index does the same.
    std::size_t i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), this);
}

void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine
