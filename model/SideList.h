#pragma once
// SideList: a list of weak references (the game model's side and cover lists) that keeps its order
// and knows what changed. Reading is as with a vector (const iteration, size, indexing); changes go
// through push_back / emplace_back / erase / clear, each of which counts, so that the list's spatial
// index (NearestIndex.h) can follow it without rescanning.
//
// Each entry carries a rank that grows with every addition: the ranks of the listed entries are in
// list order, so "first in the list" is "lowest rank".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace kestrune {

class NearestIndex;

template <class T>
class SideList {
public:
    using value_type = engine::Ref<T>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    SideList() = default;
    SideList(const SideList&) = delete;
    SideList& operator=(const SideList&) = delete;
    ~SideList();

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const value_type& operator[](std::size_t i) const { return _items[i]; }
    const value_type& front() const { return _items.front(); }
    const value_type& back() const { return _items.back(); }

    void push_back(const value_type& v) {
        _items.push_back(v);
        _ranks.push_back(_nextRank++);
        ++_version;
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        push_back(value_type(std::forward<Args>(args)...));
    }
    const_iterator erase(const_iterator it) {
        const auto i = it - _items.begin();
        _removed.push_back(_ranks[static_cast<std::size_t>(i)]);
        _ranks.erase(_ranks.begin() + i);
        ++_version;
        return _items.erase(it);
    }
    void clear() {
        _items.clear();
        _ranks.clear();
        _removed.clear();
        ++_version;
        ++_epoch;
    }

    std::uint64_t rankAt(std::size_t i) const { return _ranks[i]; }
    // Changes so far; additions are the entries with a rank at or above a rank seen before.
    std::uint64_t version() const { return _version; }
    std::uint64_t nextRank() const { return _nextRank; }
    // Bumped by clear(): what came before is gone.
    std::uint64_t epoch() const { return _epoch; }
    // Ranks removed since the index last caught up (it empties this list).
    std::vector<std::uint64_t>& removedRanks() const { return _removed; }
    // The list's spatial index, made on first use.
    NearestIndex& index() const;

private:
    std::vector<value_type> _items;
    std::vector<std::uint64_t> _ranks;
    mutable std::vector<std::uint64_t> _removed;
    std::uint64_t _nextRank = 0;
    std::uint64_t _version = 0;
    std::uint64_t _epoch = 0;
    mutable std::unique_ptr<NearestIndex> _index;
};

}  // namespace kestrune
