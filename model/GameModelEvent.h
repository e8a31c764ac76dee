#pragma once
// A parameterless notification with any number of subscribers (the game model's order and milestone
// events).
//
// A subscription is a callback filed under an owner key, normally the subscriber's `this`:
//
//   void OnEnable() override  { GameModel::OnBattleWon.Subscribe(this, &Character::OnBattleWon); }
//   void OnDisable() override { GameModel::OnBattleWon.Unsubscribe(this); }
//
// Raise calls the subscribers in subscription order and does nothing when there are none. Unsubscribe
// removes the owner's most recent subscription (one per call, like the matching Subscribe). While an
// event is being raised, subscriptions added by a callback wait for the next raise, and a subscription
// removed by a callback is not called any more (a unit disabled by an earlier subscriber is not reached).
// Raising from inside a callback is allowed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kestrune {

class GameModelEvent {
public:
    using Callback = std::function<void()>;

    void Subscribe(const void* owner, Callback callback);
    template <class T>
    void Subscribe(T* owner, void (T::*method)()) {
        Subscribe(static_cast<const void*>(owner), [owner, method] { (owner->*method)(); });
    }
    // Removes the owner's most recent subscription. False when the owner has none.
    bool Unsubscribe(const void* owner);
    bool IsSubscribed(const void* owner) const;
    std::size_t subscriberCount() const;

    void Raise();
    // Drops every subscription (tests; the model's process-state reset).
    void Clear();

private:
    struct Subscription {
        Callback callback;
        bool removed = false;  // unsubscribed; swept after the outermost raise or once half are marked
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t Find(const void* owner) const;  // the owner's most recent live subscription
    void Sweep();

    std::vector<Subscription> _subscriptions;
    std::vector<const void*> _owners;  // each subscription's owner, in step (apart, for the search)
    std::size_t _removed = 0;          // marked, not yet swept
    int _raising = 0;
};

}  // namespace kestrune
