/*
 * Gives each Object a table slot for its lifetime, reusing the most recently freed slot first; the
 * shared table has no lock.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
using Table = detail::ObjectTable;
using Slot = detail::ObjectSlot;
Table& table() {
    if (!detail::objectTable) detail::objectTable = new Table();
    return *detail::objectTable;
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
    // Changing the generation makes references to the old object fail Lookup even after the slot
    // is reused.
    ++t.slots[_slot].generation;
    t.free.push_back(_slot);
    --t.live;
}

std::size_t Object::LiveCount() { return table().live; }

}  // namespace engine
