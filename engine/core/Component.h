#pragma once
// Component: behaviour attached to a GameObject. Override the callbacks you need; the frame loop
// (World.h) calls them in its documented order. Callbacks run only while the component is enabled and its
// object is active in the hierarchy (Awake and OnDestroy excepted).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

struct ComponentAccess;

// Which frame hooks a component's class overrides (the world calls only those). A class made in a way
// the engine cannot see into counts as overriding all of them.
enum ComponentHooks : std::uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookOnGUI = 4,
    kAllHooks = 7,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const { return _transform; }
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    // Physics (delivered after each physics step).
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Timed invocation of a method registered under `method` with this component's class.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Routines (Coroutine.h). The first step runs inside StartCoroutine.
    RoutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(RoutineHandle routine);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class World;
    friend struct ComponentAccess;
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;                     // the object's, kept here so the accessor costs no call
    std::unique_ptr<Component> (*_factory)() = nullptr;  // for copies of classes nobody registered
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;  // pending destruction at the end of the frame
    bool _onEnableCalled = false;
    std::uint8_t _hooks = kAllHooks;
    std::size_t _worldIndex = static_cast<std::size_t>(-1);
    std::size_t _updateIndex = static_cast<std::size_t>(-1);
    std::size_t _lateIndex = static_cast<std::size_t>(-1);
    std::size_t _startIndex = static_cast<std::size_t>(-1);  // in the world's list of components waiting to start
    // The component's own timed invocations (keys into the world's timer queue) and routines, so that
    // cancelling or destroying it costs what it owns, not what the world holds.
    std::vector<std::pair<double, std::uint64_t>> _timerKeys;
    std::vector<std::uint64_t> _routineIds;

public:
    // The hooks T overrides: a member declared below Component has a pointer type of its own class.
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        std::uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) h |= kHookOnGUI;
        return h;
    }
    template <class T>
    static std::unique_ptr<Component> Make() {
        auto c = std::unique_ptr<Component>(new T());
        c->_hooks = HooksOf<T>();
        return c;
    }
};

// The component queries forward to the object. The object type is a template parameter here so that
// these compile where GameObject is complete (engine/core/GameObject.h); without that header a use is a
// compile error, not a link error.
namespace detail {
template <class T, class G>
T* FirstComponent(const G* go) {
    return go->template GetComponent<T>();
}
template <class T, class G>
std::vector<T*> AllComponents(const G* go) {
    return go->template GetComponents<T>();
}
template <class T, class G>
T* FirstInChildren(const G* go, bool inc) {
    return go->template GetComponentInChildren<T>(inc);
}
template <class T, class G>
std::vector<T*> AllInChildren(const G* go, bool inc) {
    return go->template GetComponentsInChildren<T>(inc);
}
template <class T, class G>
T* FirstInParent(const G* go) {
    return go->template GetComponentInParent<T>();
}
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
    return detail::FirstComponent<T>(_gameObject);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return detail::AllComponents<T>(_gameObject);
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return detail::FirstInChildren<T>(_gameObject, inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return detail::AllInChildren<T>(_gameObject, inc);
}
template <class T>
T* Component::GetComponentInParent() const {
    return detail::FirstInParent<T>(_gameObject);
}

template <class T, class Base>
ClassInfo& Registry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    const ClassInfo* base = std::is_same_v<Base, Component> ? nullptr : Of(typeid(Base));
    ClassInfo& info = Add(name, typeid(T), base);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.factory = [] { return Component::Make<T>(); };
    if constexpr (requires(ClassBuilder<T> & b) { T::Reflect(b); }) {
        ClassBuilder<T> b(info);
        T::Reflect(b);
    }
    return info;
}

// The engine's own access to a component's private copy factory.
struct ComponentAccess {
    static std::unique_ptr<Component> (*Factory(const Component* c))() { return c->_factory; }
};

}  // namespace engine
