#include "model/NearestIndex.h"

#include <algorithm>
#include <cmath>

namespace kestrune {

using engine::Vector3;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Cell lower bounds are computed in floats; a point may sit a rounding error outside its cell.
constexpr float kBoundSlack = 0.01f;

}  // namespace

NearestIndex::~NearestIndex() { DropWatches(); }

void NearestIndex::OnMoved(engine::PoseWatch* w) { static_cast<NearestIndex*>(w->owner)->_moved = true; }

void NearestIndex::DropWatches() {
    if (!_watches) return;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (engine::Transform* node = _watches[i].node) node->RemoveWatch(&_watches[i]);
    _watches.reset();
}

void NearestIndex::Rebuild(std::vector<Source> sources) {
    ++_rebuilds;
    DropWatches();
    _entries.clear();
    _extra.clear();
    _moved = false;
    _built = true;
    float maxX = 0.0f, maxZ = 0.0f;
    for (const Source& s : sources) {
        const Vector3 p = s.transform->position();
        // The walk never picks an entry whose distance is not a number: leave such entries out.
        if (!Finite(p)) continue;
        if (_entries.empty()) _minX = maxX = p.x, _minZ = maxZ = p.z;
        _minX = std::min(_minX, p.x);
        _minZ = std::min(_minZ, p.z);
        maxX = std::max(maxX, p.x);
        maxZ = std::max(maxZ, p.z);
        _entries.push_back({s.rank, engine::Ref<engine::Object>(s.object), s.object, s.transform, p, true});
    }
    // A moved entry (position only: turning in place changes nothing here) calls for a rebuild.
    _watches = std::make_unique<engine::PoseWatch[]>(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        engine::PoseWatch& w = _watches[i];
        w.onChange = &NearestIndex::OnMoved;
        w.owner = this;
        w.positionOnly = true;
        _entries[i].transform->AddWatch(&w);
    }
    // About four entries a cell.
    const float n = static_cast<float>(std::max<std::size_t>(_entries.size(), 1));
    const float area = std::max((maxX - _minX) * (maxZ - _minZ), 1.0f);
    _cell = std::max(2.0f * std::sqrt(area / n), 1.0f);
    _nx = std::max(1, static_cast<int>((maxX - _minX) / _cell) + 1);
    _nz = std::max(1, static_cast<int>((maxZ - _minZ) / _cell) + 1);
    _cellStart.assign(static_cast<std::size_t>(_nx) * _nz + 1, 0);
    std::vector<int> cellOf(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const int cx = std::clamp(static_cast<int>((_entries[i].position.x - _minX) / _cell), 0, _nx - 1);
        const int cz = std::clamp(static_cast<int>((_entries[i].position.z - _minZ) / _cell), 0, _nz - 1);
        cellOf[i] = cz * _nx + cx;
        ++_cellStart[static_cast<std::size_t>(cellOf[i]) + 1];
    }
    for (std::size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
    _items.assign(_entries.size(), 0);
    std::vector<int> fill(_cellStart.begin(), _cellStart.end() - 1);
    // Entries go in by rank, so each cell lists its entries in list order.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        _items[static_cast<std::size_t>(fill[cellOf[i]]++)] = static_cast<int>(i);
}

void NearestIndex::Remove(std::uint64_t rank) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), rank,
                               [](const Entry& e, std::uint64_t r) { return e.rank < r; });
    if (it != _entries.end() && it->rank == rank) {
        it->listed = false;
        return;
    }
    std::erase_if(_extra, [rank](const Entry& e) { return e.rank == rank; });
}

NearestChoice NearestIndex::Search(const Vector3& from, float keep) const {
    if (!Finite(from)) return {};
    // The best so far: within `keep`, the lowest rank; beyond it, the least distance, then the lowest rank.
    const Entry* best = nullptr;
    float bestE = engine::Mathf::Infinity;
    bool bestWithin = false;
    auto consider = [&](const Entry& en, const Vector3& p) {
        const float e = Vector3::Distance(from, p);
        if (!(e < engine::Mathf::Infinity)) return;
        const bool within = e <= keep;
        if (best) {
            if (bestWithin && !within) return;
            if (bestWithin && within && en.rank > best->rank) return;
            if (!bestWithin && !within && (e > bestE || (e == bestE && en.rank > best->rank))) return;
        }
        if (!en.ref.get()) return;  // destroyed while still listed: the walk skips it
        best = &en;
        bestE = e;
        bestWithin = within;
    };
    for (const Entry& en : _extra)
        if (en.ref.get()) consider(en, en.transform->position());

    const float fx = std::floor((from.x - _minX) / _cell), fz = std::floor((from.z - _minZ) / _cell);
    if (std::fabs(fx) > 1e5f || std::fabs(fz) > 1e5f) {
        // Far off the grid (no battle stands there): every entry.
        for (const Entry& en : _entries)
            if (en.listed) consider(en, en.position);
        return best ? NearestChoice{best->object, best->transform, bestE} : NearestChoice{};
    }
    const int cx = static_cast<int>(fx);
    const int cz = static_cast<int>(fz);
    const int maxRing = std::max({std::abs(cx), std::abs(_nx - 1 - cx), std::abs(cz), std::abs(_nz - 1 - cz)});
    // The first ring that reaches the grid (the searcher may stand off it).
    const int firstRing = std::max({0, -cx, cx - (_nx - 1), -cz, cz - (_nz - 1)});
    auto needed = [&] { return best ? (bestWithin ? keep : bestE) : engine::Mathf::Infinity; };
    auto visit = [&](int x, int z) {
        // Cells wholly beyond what could still win are passed over.
        const float x0 = _minX + static_cast<float>(x) * _cell, z0 = _minZ + static_cast<float>(z) * _cell;
        const float dx = std::max({0.0f, x0 - from.x, from.x - (x0 + _cell)});
        const float dz = std::max({0.0f, z0 - from.z, from.z - (z0 + _cell)});
        const float limit = needed() + kBoundSlack;
        if (dx * dx + dz * dz > limit * limit) return;
        const std::size_t c = static_cast<std::size_t>(z) * _nx + x;
        for (int k = _cellStart[c]; k < _cellStart[c + 1]; ++k) {
            const Entry& en = _entries[static_cast<std::size_t>(_items[static_cast<std::size_t>(k)])];
            if (en.listed) consider(en, en.position);
        }
    };
    for (int r = firstRing; r <= maxRing; ++r) {
        if (r > 0) {
            // Every point outside the rings searched so far is at least this far on the ground plane.
            const float lb = std::min({from.x - (_minX + static_cast<float>(cx - r + 1) * _cell),
                                       _minX + static_cast<float>(cx + r) * _cell - from.x,
                                       from.z - (_minZ + static_cast<float>(cz - r + 1) * _cell),
                                       _minZ + static_cast<float>(cz + r) * _cell - from.z}) -
                             kBoundSlack;
            // Within `keep` the lowest rank wins, so all of the keep radius is searched.
            if (lb > needed()) break;
        }
        if (r == 0) {
            visit(cx, cz);
            continue;
        }
        // The ring's rows and columns, clipped to the grid.
        const int x0 = std::max(cx - r, 0), x1 = std::min(cx + r, _nx - 1);
        const int z0 = std::max(cz - r + 1, 0), z1 = std::min(cz + r - 1, _nz - 1);
        if (cz - r >= 0)
            for (int x = x0; x <= x1; ++x) visit(x, cz - r);
        if (cz + r < _nz)
            for (int x = x0; x <= x1; ++x) visit(x, cz + r);
        if (cx - r >= 0)
            for (int z = z0; z <= z1; ++z) visit(cx - r, z);
        if (cx + r < _nx)
            for (int z = z0; z <= z1; ++z) visit(cx + r, z);
    }
    if (!best) return {};
    return {best->object, best->transform, bestE};
}

}  // namespace kestrune
