#pragma once
// A stored operation of an object: "call this member function of that object". Two stored actions are
// equal when they name the same function of the same object, so state machines can test which state
// they are in.
namespace engine {

template <class T>
class StoredAction {
public:
    using Fn = void (T::*)();
    StoredAction() = default;
    StoredAction(T* target, Fn fn) : _target(target), _fn(fn) {}

    void operator()() const {
        if (_target && _fn) (_target->*_fn)();
    }
    explicit operator bool() const { return _target && _fn; }
    bool Is(Fn fn) const { return _fn == fn; }
    friend bool operator==(const StoredAction&, const StoredAction&) = default;

private:
    T* _target = nullptr;
    Fn _fn = nullptr;
};

}  // namespace engine
