#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null reference
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};
// Never destroyed: objects that outlive static destruction order (built-in assets) still leave it.
Table& table() {
    static Table* t = new Table();
    return *t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    if (!t.free.empty()) {
        _slot = t.free.back();
        t.free.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[_slot].object = this;
    _generation = t.slots[_slot].generation;
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    t.slots[_slot].object = nullptr;
    ++t.slots[_slot].generation;
    t.free.push_back(_slot);
    --t.live;
}

Object* Object::Lookup(std::uint32_t slot, std::uint32_t generation) {
    Table& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t Object::LiveCount() { return table().live; }

}  // namespace engine
