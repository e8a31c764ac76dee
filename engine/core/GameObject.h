#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, a Transform and components.
// Live objects belong to the World (World.h) and get callbacks; template objects (prototypes loaded by
// the content store) belong to their own ObjectStore, get none, and are copied by Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class ObjectStore;

class GameObject final : public Object {
public:
    // A new live, active object at the origin, in the world's store.
    static GameObject* Create(std::string name = "GameObject");
    // A new object in `store` (live only if `store` is the world's).
    static GameObject* Create(std::string name, ObjectStore& store);

    ~GameObject() override;

    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return _transform; }
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isLive() const;
    bool isPendingDestroy() const { return _destroyed; }
    ObjectStore& store() const { return *_store; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->_hooks = Component::HooksOf<T>();
        if constexpr (std::is_default_constructible_v<T>) c->_factory = [] { return Component::Make<T>(); };
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a component made elsewhere (the content store's factories).
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // By registered class name (or a base class's name).
    Component* GetComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the method registered under `method` on every component that has one. Returns whether any had.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    // Active live objects only. A name with '/' is a path from a root object ("Canvas/Panel/Play").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class ObjectStore;
    friend class Component;
    friend void DontDestroyOnLoad(Object* object);
    GameObject(std::string name, ObjectStore& store);
    Component* Attach(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);  // recomputes activeInHierarchy below this node

    ObjectStore* _store;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
    bool _dontDestroyOnLoad = false;
    std::size_t _storeIndex = 0;  // place in the store's list
};

// The objects of a list that may hold null entries, in order; range-for walks only the objects.
class ObjectRange {
public:
    using List = std::vector<std::unique_ptr<GameObject>>;
    class Iterator {
    public:
        Iterator(const List* list, std::size_t at) : _list(list), _at(at) { Skip(); }
        const std::unique_ptr<GameObject>& operator*() const { return (*_list)[_at]; }
        Iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        void Skip() {
            while (_at < _list->size() && !(*_list)[_at]) ++_at;
        }
        const List* _list;
        std::size_t _at;
    };
    explicit ObjectRange(const List& list) : _list(&list) {}
    Iterator begin() const { return {_list, 0}; }
    Iterator end() const { return {_list, _list->size()}; }
    bool empty() const { return begin() == end(); }

private:
    const List* _list;
};

// Owns game objects. The world has the live store; the content store keeps templates in others.
class ObjectStore {
public:
    explicit ObjectStore(bool live = false) : _live(live) {}
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    bool live() const { return _live; }
    // The objects in creation order.
    ObjectRange objects() const { return ObjectRange(_objects); }
    // The same with a null entry where an object was erased; the list is closed up at scene loads and
    // resets, and in play once half of it is holes. For walks by index during which objects may be made.
    const std::vector<std::unique_ptr<GameObject>>& slots() const { return _objects; }
    // Deletes an object and its subtree at once, with no callbacks (templates, shutdown).
    void Erase(GameObject* root);
    void Clear();

private:
    friend class GameObject;
    friend class World;
    void Compact(bool always);
    bool _live;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::size_t _holes = 0;
};

// Copies an object tree (a template or a live object) into the world. References inside the tree point at
// the copy; references outside stay. Awake and OnEnable of the copy's active components run before it
// returns. Returns nullptr (with a log line) for a null original.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation) {
    if (!original) return static_cast<T*>(nullptr);
    GameObject* copy = Instantiate(original->gameObject(), position, rotation);
    return copy ? dynamic_cast<T*>(CopyOf(original->gameObject(), copy, original)) : nullptr;
}
// The component of `copy` that corresponds to `original` of the tree `source` it was copied from.
Component* CopyOf(const GameObject* source, GameObject* copy, const Component* original);

// An object and everything below it, depth first, each parent before its children.
std::vector<GameObject*> Subtree(GameObject* root);

// Destroys a game object (with its children) or a component at the end of the frame, or `delay` scaled
// seconds later. A Transform cannot be destroyed on its own. Null is ignored.
void Destroy(Object* object, float delay = 0.0f);
// Keeps a root object (and its tree) alive across scene loads.
void DontDestroyOnLoad(Object* object);

template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

// ---- templates ----

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

ObjectStore& LiveObjects();

template <class T>
T* FindObjectOfType() {
    for (auto& go : LiveObjects().objects())
        if (go && go->activeInHierarchy() && !go->isPendingDestroy())
            for (auto& c : go->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (auto& go : LiveObjects().objects())
        if (go && go->activeInHierarchy() && !go->isPendingDestroy())
            for (auto& c : go->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) out.push_back(t);
    return out;
}

}  // namespace engine
