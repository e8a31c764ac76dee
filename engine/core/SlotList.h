#pragma once
// SlotList: a list of members kept in the order they joined, where joining and leaving take constant
// time however long the list is. Each member keeps its own slot number in a field the list is given
// (`int T::*slot`, -1 while not listed). Leaving clears the member's slot; the list closes up its holes,
// keeping the order, when it is next read (items()) or when half of it is holes. A loop over items()
// must not let members join or leave meanwhile.
#include <cstddef>
#include <vector>

namespace engine {

template <class T, int T::*Slot>
class SlotList {
public:
    void Add(T* item) {
        if (item->*Slot >= 0) return;
        item->*Slot = static_cast<int>(_items.size());
        _items.push_back(item);
    }

    void Remove(T* item) {
        const int slot = item->*Slot;
        if (slot < 0) return;
        _items[static_cast<std::size_t>(slot)] = nullptr;
        item->*Slot = -1;
        ++_holes;
        if (_holes > 32 && _holes * 2 > _items.size()) CloseUp();
    }

    // The members in order, without holes.
    const std::vector<T*>& items() const {
        if (_holes > 0) const_cast<SlotList*>(this)->CloseUp();
        return _items;
    }

private:
    void CloseUp() {
        std::size_t n = 0;
        for (T* item : _items)
            if (item) {
                item->*Slot = static_cast<int>(n);
                _items[n++] = item;
            }
        _items.resize(n);
        _holes = 0;
    }

    std::vector<T*> _items;
    std::size_t _holes = 0;
};

}  // namespace engine
