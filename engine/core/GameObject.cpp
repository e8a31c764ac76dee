/*
 * Creates game objects inside an ObjectStore, finds them, switches them on and off, and copies or
 * deletes whole trees. An object remembers its slot in the store's list: Create sets the index,
 * Erase uses it to empty the slot, and Compact rewrites it when closing the list up. Attach and
 * SetActive pass new components and changes of the effective active state on to World. The
 * Instantiate overloads meet in Clone, which needs its order: nodes, then fields, then placement,
 * then activation.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

// _transform must be set before Attach runs, since Attach copies it into the component, here the
// Transform itself. The Transform therefore sits first in _components.
GameObject::GameObject(std::string n, ObjectStore& store) : _store(&store) {
    name = std::move(n);
    auto t = std::make_unique<Transform>();
    t->_hooks = Component::HooksOf<Transform>();
    _transform = t.get();
    Attach(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Create(std::move(name), World::Get().objects()); }

GameObject* GameObject::Create(std::string name, ObjectStore& store) {
    auto* go = new GameObject(std::move(name), store);
    // Read before the append, so it equals the new slot: with 5 slots, holes included, the object
    // gets index 5.
    go->_storeIndex = store._objects.size();
    store._objects.emplace_back(go);
    return go;
}

bool GameObject::isLive() const { return _store->live(); }

// The back pointers are filled in before World sees the component, and registering comes before
// enabling. In a store that is not live, neither World call is made.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    raw->_transform = _transform;
    _components.push_back(std::move(c));
    if (isLive()) {
        World::Get().Register(raw);
        if (_activeInHierarchy) World::Get().EnableComponent(raw);
    }
    return raw;
}

// Rewrites flags only and tells World nothing. A child keeps its own _activeSelf under an inactive
// parent, so it comes back when the parent does.
void GameObject::RefreshActive(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    for (Transform* child : _transform->children()) child->gameObject()->RefreshActive(_activeInHierarchy);
}

void GameObject::SetActive(bool value) {
    if (value == _activeSelf) return;
    bool was = _activeInHierarchy;
    _activeSelf = value;
    Transform* p = _transform->parent();
    RefreshActive(p ? p->gameObject()->_activeInHierarchy : true);
    // World hears only of a flip in the effective state. Switching on a child under an inactive
    // parent changes _activeSelf, but was and the new state are both false, so neither call is
    // made.
    if (was && !_activeInHierarchy)
        World::Get().Deactivate(this);
    else if (!was && _activeInHierarchy)
        World::Get().Activate(this);
}

Component* GameObject::GetComponent(std::string_view className) const {
    const ClassInfo* wanted = Registry::Find(className);
    if (!wanted) return nullptr;
    // The first match in attach order wins. IsA lets a base class name find a derived component,
    // and components without class info are passed over.
    for (auto& c : _components) {
        const ClassInfo* info = Registry::Of(c.get());
        if (info && info->IsA(wanted)) return c.get();
    }
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    if (!_activeInHierarchy) return false;
    // Works from a snapshot, because a called method may add components and so invalidate a loop
    // over _components. Each Ref is asked again just before its call, and a null one is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : _components) comps.emplace_back(c.get());
    bool any = false;
    for (auto& r : comps)
        if (Component* c = r.get()) any = Registry::Call(c, method, arg) || any;
    return any;
}

namespace {
// Compares segments from the last one upwards. For "/Canvas/Panel/Play" the object must be Play,
// its parent Panel, and the next one Canvas with no parent of its own. Without the leading slash,
// the topmost segment may itself have a parent.
bool MatchesPath(const GameObject* go, std::string_view path) {
    bool absolute = !path.empty() && path.front() == '/';
    if (absolute) path.remove_prefix(1);
    const Transform* t = go->transform();
    while (true) {
        std::size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject()->name != last) return false;
        if (slash == std::string_view::npos) return !absolute || !t->parent();
        path = path.substr(0, slash);
        t = t->parent();
    }
}
}  // namespace

// Returns the earliest created match. A name holding a slash goes to MatchesPath and is not
// compared whole with an object's name.
GameObject* GameObject::Find(std::string_view name) {
    bool path = name.find('/') != std::string_view::npos;
    for (auto& go : LiveObjects().objects())
        if (go && go->_activeInHierarchy && (path ? MatchesPath(go.get(), name) : go->name == name)) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (auto& go : LiveObjects().objects())
        if (go && go->_activeInHierarchy && go->tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto& go : LiveObjects().objects())
        if (go && go->_activeInHierarchy && go->tag == tag) out.push_back(go.get());
    return out;
}

namespace {
void AppendSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) AppendSubtree(child->gameObject(), out);
}
}  // namespace

std::vector<GameObject*> Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    AppendSubtree(root, out);
    return out;
}

// ---- ObjectStore ----

ObjectStore::~ObjectStore() { Clear(); }

void ObjectStore::Clear() {
    // Nothing runs; plain deletion in any order. Watches let go first, so that no node's destruction
    // walks to a parent already deleted.
    for (auto& go : _objects)
        if (go) go->transform()->DropWatches();
    _objects.clear();
}

// The root is unlinked first, so the surviving parent keeps no pointer to a deleted child. The
// node list is gathered before anything is deleted, because the walk reads the transforms that
// deletion frees.
void ObjectStore::Erase(GameObject* root) {
    Transform* rt = root->transform();
    rt->LeaveParentWatchCount();
    if (Transform* p = rt->parent()) std::erase(p->_children, rt);
    rt->_parent = nullptr;
    const std::vector<GameObject*> nodes = Subtree(root);
    for (GameObject* n : nodes) n->transform()->DropWatches();
    // Each node knows its slot: erasing costs the size of the subtree, not of the store.
    for (GameObject* n : nodes)
        if (n->_storeIndex < _objects.size() && _objects[n->_storeIndex].get() == n) {
            _objects[n->_storeIndex].reset();
            ++_holes;
        }
    // A live store keeps its null slots here, so the indexes of the other objects stay put; a
    // template store closes up at once.
    if (!_live) Compact(true);
}

void ObjectStore::Compact(bool always) {
    if (_holes == 0) return;
    // Closing up touches every object: in play, only once the holes are half the list.
    if (!always && (_holes <= 64 || _holes * 2 <= _objects.size())) return;
    // n is the next slot to fill and never passes i, so order is kept. [A, null, B] becomes A at 0
    // and B at 1, and the resize drops only null entries.
    std::size_t n = 0;
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (!_objects[i]) continue;
        _objects[i]->_storeIndex = n;
        if (i != n) _objects[n] = std::move(_objects[i]);
        ++n;
    }
    _objects.resize(n);
    _holes = 0;
}

// ---- Instantiate ----

namespace {
auto FactoryOf(const Component* c) { return ComponentAccess::Factory(c); }

// Remembers which component was copied to which, so that Clone can fill in fields after the whole
// tree exists.
struct Pair {
    const Component* source;
    Component* copy;
};

// Copies one node and its subtree into the world's store. Only the root is forced inactive; lower
// nodes take over their own flag. The parent is set before components are added, since Attach
// enables a component at once on an active object.
GameObject* CloneNode(const GameObject* src, Transform* parent, CloneContext& ctx, std::vector<Pair>& pairs,
                      bool inactiveRoot) {
    GameObject* go = GameObject::Create(src->name);
    go->tag = src->tag;
    go->layer = src->layer;
    if (inactiveRoot || !src->activeSelf()) go->SetActive(false);
    Transform* t = go->transform();
    t->SetLocalPosition(src->transform()->localPosition());
    t->SetLocalRotation(src->transform()->localRotation());
    t->SetLocalScale(src->transform()->localScale());
    if (parent) t->SetParent(parent, false);
    ctx.copies[src] = go;
    ctx.copies[src->transform()] = t;
    for (auto& c : src->components()) {
        // Create has already made the copy's Transform, and its pose was set above.
        if (c.get() == src->transform()) continue;
        const ClassInfo* info = Registry::Of(c.get());
        std::unique_ptr<Component> made;
        // The registered factory is preferred, then the one the component carries. With neither,
        // the component is logged and left out, and gets no entry in ctx.copies.
        if (info && info->factory)
            made = info->factory();
        else if (auto f = FactoryOf(c.get()))
            made = f();
        if (!made) {
            Debug::LogError("Instantiate: a component of '" + src->name + "' has a class that cannot be copied (" +
                            typeid(*c).name() + ")");
            continue;
        }
        made->SetEnabled(c->enabled());
        Component* raw = go->AddComponent(std::move(made));
        ctx.copies[c.get()] = raw;
        pairs.push_back({c.get(), raw});
    }
    for (Transform* child : src->transform()->children()) CloneNode(child->gameObject(), t, ctx, pairs, false);
    return go;
}

// Builds the copy inactive, copies the fields with references remapped, places it, then wakes it, so that
// Awake sees the final pose and the fields.
GameObject* Clone(const GameObject* original, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    if (!original) {
        Debug::LogError("Instantiate: the object to copy is absent");
        return nullptr;
    }
    CloneContext ctx;
    std::vector<Pair> pairs;
    GameObject* root = CloneNode(original, nullptr, ctx, pairs, true);
    // A field may refer to a node anywhere in the tree, so this waits until ctx.copies is
    // complete. Components without class info keep the values they were made with.
    for (const Pair& p : pairs)
        if (const ClassInfo* info = Registry::Of(p.source))
            for (const FieldInfo* f : info->AllFields()) f->copy(p.source, p.copy, ctx);
    if (parent) root->transform()->SetParent(parent, false);
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    // Goes by the original's own flag, not its effective state: a copy of an object that is off
    // only because of its parent is switched on.
    if (original->activeSelf()) root->SetActive(true);
    return root;
}
}  // namespace

GameObject* Instantiate(const GameObject* original) {
    if (!original) return Clone(nullptr, nullptr, nullptr, nullptr);
    // The copy has no parent, so the world pose keeps it where the original stands. Scale is still
    // the original's local scale.
    Vector3 p = original->transform()->position();
    Quaternion q = original->transform()->rotation();
    return Clone(original, nullptr, &p, &q);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !worldPositionStays) return Clone(original, parent, nullptr, nullptr);
    Vector3 p = original->transform()->position();
    Quaternion q = original->transform()->rotation();
    return Clone(original, parent, &p, &q);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Clone(original, parent, &position, &rotation);
}

// Records sibling indexes from the original's node up to source, then replays them backwards down
// the copy. A second child of a first child gives {1, 0}, walked as 0, then 1. A missing child
// gives nullptr.
Component* CopyOf(const GameObject* source, GameObject* copy, const Component* original) {
    std::vector<int> path;
    for (const Transform* t = original->gameObject()->transform(); t && t != source->transform(); t = t->parent())
        path.push_back(t->GetSiblingIndex());
    const Transform* at = copy->transform();
    for (auto it = path.rbegin(); it != path.rend() && at; ++it)
        at = *it < at->childCount() ? at->GetChild(*it) : nullptr;
    if (!at) return nullptr;
    const auto& srcComps = original->gameObject()->components();
    std::size_t index = 0;
    for (; index < srcComps.size(); ++index)
        if (srcComps[index].get() == original) break;
    const auto& dstComps = at->gameObject()->components();
    // Trying the same position first tells apart several components of one type.
    if (index < dstComps.size() && typeid(*dstComps[index]) == typeid(*original)) return dstComps[index].get();
    for (auto& c : dstComps)  // a component that could not be copied shifted the order
        if (typeid(*c) == typeid(*original)) return c.get();
    return nullptr;
}

void Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f)
        World::Get().ScheduleDestroy(object, delay);
    else
        World::Get().MarkDestroy(object);
}

void DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    // The flag goes on the root, so passing a child or one of its components marks the root of its
    // tree.
    go->transform()->root()->gameObject()->_dontDestroyOnLoad = true;
}

}  // namespace engine
