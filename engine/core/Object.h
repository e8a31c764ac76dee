#pragma once
// Object: the base of everything a Ref can point at (game objects, components, assets).
// Each live Object holds a slot in one table; a Ref<T> names the slot and its generation, so it reads as
// absent once the object is gone (a destroyed object leaves the table at the end of the frame).
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct ObjectTable {
    std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 is the null reference
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};
// Made by the first Object and never destroyed: objects that outlive static destruction order
// (built-in assets) still leave it. Read inline by every Ref, hence here.
inline ObjectTable* objectTable = nullptr;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    // Unique among the objects alive at the same time.
    std::int64_t GetInstanceID() const { return (std::int64_t(_generation) << 32) | _slot; }
    std::uint32_t slot() const { return _slot; }
    std::uint32_t generation() const { return _generation; }

    // Looks a slot up; nullptr when the object of that generation is gone.
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        const detail::ObjectTable* t = detail::objectTable;
        if (!t || slot >= t->slots.size()) return nullptr;
        const detail::ObjectSlot& s = t->slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// A weak reference that reads as absent once its target is destroyed. Test it before use.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            const Object* o = p;
            _slot = o->slot();
            _generation = o->generation();
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (_slot == 0) return nullptr;
        return static_cast<T*>(Object::Lookup(_slot, _generation));
    }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { _slot = _generation = 0; }

    // The checked downcast of a reference (absent when the target is not a U).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
