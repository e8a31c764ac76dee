#pragma once
// UIEvent<Args...>: what a control calls when it is used (Button::onClick, Slider::onValueChanged, ...).
// Two kinds of receivers, called in this order by Invoke:
//   - persistent calls, bound in content: a list of records
//       "onClick": [{"target": {"node": "Manager", "component": "GameUI"}, "method": "OpenMenu"},
//                   {"target": {"node": "Music"}, "method": "SetVolume", "argument": 0.5}]
//     `target` is a game object (the method runs on each of its components that registered it, as
//     GameObject::SendMessage) or one component (Registry::Call). `argument` (int, float, string or bool)
//     is passed to a one-argument method; without one, a method of an event with a value gets that
//     value (a toggle's bool, a slider's float, a drop-down's index). A call whose target is gone or has
//     no such method logs an error naming the method and is skipped.
//   - runtime listeners added by code (AddListener), not read from content and not copied by Instantiate.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

// A bound argument in content: a JSON bool, integer, number or string (null: none).
template <>
struct FieldCodec<MethodArg> {
    static void Read(MethodArg& out, const Json& v, ReadContext& ctx);
    static void Copy(const MethodArg& src, MethodArg& dst, const CloneContext&) { dst = src; }
};

struct PersistentCall {
    Ref<Object> target;
    std::string method;
    MethodArg argument;

    static void Reflect(RecordBuilder<PersistentCall>& r);
    // Calls the method; `value` is passed when the call has no argument of its own.
    void Invoke(const MethodArg& value, const char* eventName) const;
};

namespace detail {
inline MethodArg ToMethodArg() { return {}; }
template <class A>
MethodArg ToMethodArg(const A& a) {
    if constexpr (std::is_same_v<A, bool>)
        return MethodArg(a);
    else if constexpr (std::is_integral_v<A>)
        return MethodArg(static_cast<int>(a));
    else if constexpr (std::is_floating_point_v<A>)
        return MethodArg(static_cast<float>(a));
    else if constexpr (std::is_convertible_v<A, std::string>)
        return MethodArg(std::string(a));
    else
        return {};
}
}  // namespace detail

template <class... Args>
class UIEvent {
public:
    static_assert(sizeof...(Args) <= 1, "UI events pass at most one value");
    using Listener = std::function<void(Args...)>;

    std::vector<PersistentCall> persistentCalls;

    void AddListener(Listener f) {
        if (f) _listeners.push_back(std::move(f));
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }
    int persistentCallCount() const { return static_cast<int>(persistentCalls.size()); }

    // Persistent calls first, then listeners. Listeners added while it runs are called from the next
    // Invoke on.
    void Invoke(Args... args) const {
        const MethodArg value = detail::ToMethodArg(args...);
        for (const PersistentCall& c : std::vector<PersistentCall>(persistentCalls)) c.Invoke(value, "UI event");
        for (const Listener& l : std::vector<Listener>(_listeners)) l(args...);
    }

private:
    std::vector<Listener> _listeners;
};

// Content gives an event as the array of its persistent calls.
template <class... A>
struct FieldCodec<UIEvent<A...>> {
    static void Read(UIEvent<A...>& out, const Json& v, ReadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Read(out.persistentCalls, v, ctx);
    }
    static void Copy(const UIEvent<A...>& src, UIEvent<A...>& dst, const CloneContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Copy(src.persistentCalls, dst.persistentCalls, ctx);
    }
};

}  // namespace engine
