#pragma once
// The nearest-first choice a unit makes from a side list (its target) and from the cover list (its
// cover), and a spatial index over a list that makes exactly the same choice.
//
// The choice, as a walk of the list in order with a running minimum m (infinity at first): entries
// whose object is gone are skipped; at each entry strictly nearer than m, m := its distance, and then,
// unless the current choice exists and lies within `keep` of the searcher, the entry becomes the choice
// (with its distance). Its outcome, which the index computes: nothing changes when the current choice
// is within `keep`; otherwise the choice is the first entry in list order within `keep`, or else the
// nearest one, the first in list order among equals. An empty list changes nothing.
//
// The index (one per list, made on first use) keeps the entries' positions in a grid on the ground
// plane. It follows the list without rescanning: removals and additions between two searches are
// applied one by one (additions are read live until the next rebuild), and a listed object that moves
// (a pose watch on its node) makes the next search rebuild the grid, which in a battle happens once
// per frame, after the agents have moved. Lists shorter than kIndexFrom are walked.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "model/SideList.h"

namespace kestrune {

struct NearestChoice {
    engine::Object* entry = nullptr;  // null: the current choice stays
    engine::Transform* transform = nullptr;
    float distance = 0.0f;
};

class NearestIndex {
public:
    static constexpr std::size_t kIndexFrom = 32;

    NearestIndex() = default;
    ~NearestIndex();
    NearestIndex(const NearestIndex&) = delete;
    NearestIndex& operator=(const NearestIndex&) = delete;

    template <class T>
    NearestChoice Find(const SideList<T>& list, const engine::Vector3& from, const engine::Transform* current,
                       float keep);

    // Searches since the index was made, and how many of them rebuilt the grid (for benchmarks).
    std::uint64_t searches() const { return _searches; }
    std::uint64_t rebuilds() const { return _rebuilds; }

private:
    struct Entry {
        std::uint64_t rank;
        engine::Ref<engine::Object> ref;
        engine::Object* object;
        engine::Transform* transform;
        engine::Vector3 position;
        bool listed;
    };
    struct Source {  // what the index needs of a list entry
        std::uint64_t rank;
        engine::Object* object;
        engine::Transform* transform;
    };

    template <class T>
    static engine::Transform* TransformOf(T* item) {
        return item->transform();
    }
    template <class T>
    void CatchUp(const SideList<T>& list);
    void Rebuild(std::vector<Source> sources);
    void Remove(std::uint64_t rank);
    void DropWatches();
    NearestChoice Search(const engine::Vector3& from, float keep) const;
    static void OnMoved(engine::PoseWatch* w);

    std::vector<Entry> _entries;  // by rank
    std::unique_ptr<engine::PoseWatch[]> _watches;
    std::vector<Entry> _extra;  // added since the last rebuild, read live
    // The grid: cells of _cell × _cell from (_minX, _minZ); _cellStart[c] … _cellStart[c + 1] index _items.
    float _minX = 0.0f, _minZ = 0.0f, _cell = 1.0f;
    int _nx = 0, _nz = 0;
    std::vector<int> _cellStart;
    std::vector<int> _items;
    bool _built = false;
    bool _moved = false;
    std::uint64_t _version = 0, _epoch = 0, _nextRank = 0;
    std::uint64_t _searches = 0, _rebuilds = 0;
};

// The plain walk of the list, as written above (the reference the index is measured and tested against).
template <class T>
NearestChoice ScanNearest(const SideList<T>& list, const engine::Vector3& from, const engine::Transform* current,
                          float keep) {
    NearestChoice choice;
    const engine::Transform* kept = current;
    float nearest = engine::Mathf::Infinity;
    for (const auto& ref : list) {
        T* item = ref.get();
        if (!item) continue;
        engine::Transform* t = item->transform();
        const float e = engine::Vector3::Distance(from, t->position());
        if (!(e < nearest)) continue;
        nearest = e;
        if (kept && engine::Vector3::Distance(kept->position(), from) <= keep) continue;
        choice = {item, t, e};
        kept = t;
    }
    return choice;
}

// The same choice through the list's index.
template <class T>
NearestChoice FindNearest(const SideList<T>& list, const engine::Vector3& from, const engine::Transform* current,
                          float keep) {
    if (list.size() < NearestIndex::kIndexFrom) return ScanNearest(list, from, current, keep);
    return list.index().Find(list, from, current, keep);
}

// ---- templates ----

template <class T>
void NearestIndex::CatchUp(const SideList<T>& list) {
    if (_built && !_moved && list.epoch() == _epoch && _extra.size() <= 64) {
        if (list.version() == _version) return;
        for (std::uint64_t rank : list.removedRanks()) Remove(rank);
        list.removedRanks().clear();
        // Additions are the tail of the list (ranks grow).
        for (std::size_t i = list.size(); i-- > 0 && list.rankAt(i) >= _nextRank;) {
            if (T* item = list[i].get())
                _extra.push_back(
                    {list.rankAt(i), engine::Ref<engine::Object>(item), item, TransformOf(item), {}, true});
        }
        std::sort(_extra.begin(), _extra.end(), [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
        _nextRank = list.nextRank();
        _version = list.version();
        return;
    }
    std::vector<Source> sources;
    sources.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (T* item = list[i].get()) sources.push_back({list.rankAt(i), item, TransformOf(item)});
    list.removedRanks().clear();
    _epoch = list.epoch();
    _version = list.version();
    _nextRank = list.nextRank();
    Rebuild(std::move(sources));
}

template <class T>
NearestChoice NearestIndex::Find(const SideList<T>& list, const engine::Vector3& from, const engine::Transform* current,
                                 float keep) {
    ++_searches;
    if (current && engine::Vector3::Distance(current->position(), from) <= keep) return {};
    CatchUp(list);
    return Search(from, keep);
}

template <class T>
SideList<T>::~SideList() = default;

template <class T>
NearestIndex& SideList<T>::index() const {
    if (!_index) _index = std::make_unique<NearestIndex>();
    return *_index;
}

}  // namespace kestrune
