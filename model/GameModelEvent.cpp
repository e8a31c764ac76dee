#include "model/GameModelEvent.h"

#include <algorithm>
#include <utility>

namespace kestrune {

void GameModelEvent::Subscribe(const void* owner, Callback callback) {
    if (!callback) return;
    _subscriptions.push_back({owner, std::move(callback)});
}

bool GameModelEvent::Unsubscribe(const void* owner) {
    for (auto it = _subscriptions.rbegin(); it != _subscriptions.rend(); ++it) {
        if (it->removed || it->owner != owner) continue;
        if (_raising > 0) {
            // The callback may be running right now: mark it, erase it after the raise.
            it->removed = true;
        } else {
            _subscriptions.erase(std::next(it).base());
        }
        return true;
    }
    return false;
}

bool GameModelEvent::IsSubscribed(const void* owner) const {
    return std::any_of(_subscriptions.begin(), _subscriptions.end(),
                       [owner](const Subscription& s) { return !s.removed && s.owner == owner; });
}

std::size_t GameModelEvent::subscriberCount() const {
    return static_cast<std::size_t>(
        std::count_if(_subscriptions.begin(), _subscriptions.end(), [](const Subscription& s) { return !s.removed; }));
}

void GameModelEvent::Raise() {
    const std::size_t count = _subscriptions.size();
    ++_raising;
    for (std::size_t i = 0; i < count && i < _subscriptions.size(); ++i) {
        if (_subscriptions[i].removed) continue;
        // A copy: the callback may subscribe, which can move the list's storage under it.
        Callback callback = _subscriptions[i].callback;
        callback();
    }
    if (--_raising == 0) Sweep();
}

void GameModelEvent::Clear() {
    if (_raising > 0) {
        for (Subscription& s : _subscriptions) s.removed = true;
        return;
    }
    _subscriptions.clear();
}

void GameModelEvent::Sweep() {
    std::erase_if(_subscriptions, [](const Subscription& s) { return s.removed; });
}

}  // namespace kestrune
