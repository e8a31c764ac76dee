#include "model/GameModelEvent.h"

#include <utility>

namespace kestrune {

void GameModelEvent::Subscribe(const void* owner, Callback callback) {
    if (!callback) return;
    _subscriptions.push_back({std::move(callback)});
    _owners.push_back(owner);
}

std::size_t GameModelEvent::Find(const void* owner) const {
    for (std::size_t i = _owners.size(); i-- > 0;)
        if (_owners[i] == owner && !_subscriptions[i].removed) return i;
    return kNone;
}

bool GameModelEvent::Unsubscribe(const void* owner) {
    const std::size_t i = Find(owner);
    if (i == kNone) return false;
    // Marked and swept later: the callback may be running right now, and a battle's thousands of units
    // leave one by one (erasing each at once would move the rest of the list every time).
    _subscriptions[i].removed = true;
    ++_removed;
    if (_raising == 0 && _removed > 32 && _removed * 2 > _subscriptions.size()) Sweep();
    return true;
}

bool GameModelEvent::IsSubscribed(const void* owner) const { return Find(owner) != kNone; }

std::size_t GameModelEvent::subscriberCount() const { return _subscriptions.size() - _removed; }

void GameModelEvent::Raise() {
    const std::size_t count = _subscriptions.size();
    ++_raising;
    for (std::size_t i = 0; i < count && i < _subscriptions.size(); ++i) {
        if (_subscriptions[i].removed) continue;
        // A copy: the callback may subscribe, which can move the list's storage under it.
        Callback callback = _subscriptions[i].callback;
        callback();
    }
    if (--_raising == 0 && _removed > 0) Sweep();
}

void GameModelEvent::Clear() {
    if (_raising > 0) {
        for (Subscription& s : _subscriptions)
            if (!s.removed) {
                s.removed = true;
                ++_removed;
            }
        return;
    }
    _subscriptions.clear();
    _owners.clear();
    _removed = 0;
}

void GameModelEvent::Sweep() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < _subscriptions.size(); ++i) {
        if (_subscriptions[i].removed) continue;
        if (n != i) {
            _subscriptions[n] = std::move(_subscriptions[i]);
            _owners[n] = _owners[i];
        }
        ++n;
    }
    _subscriptions.resize(n);
    _owners.resize(n);
    _removed = 0;
}

}  // namespace kestrune
