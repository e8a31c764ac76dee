/*
 * Runs fn for each item, in a plain loop when the work is small and otherwise grouped by root on
 * the job threads. Groups are handed out whole, so one tree stays on one thread. Pose watches
 * raised meanwhile go to a list per worker, and are merged and called once the parallel part is
 * done.
 */
#include "engine/core/ParallelPose.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Jobs.h"
#include "engine/core/Transform.h"

namespace engine {

void ParallelUnderRoots(const std::vector<const Transform*>& roots, int minParallel,
                        const std::function<void(int)>& fn) {
    const int n = static_cast<int>(roots.size());
    const int threads = Jobs::threadCount();
    if (threads <= 1 || n < std::max(minParallel, 2)) {
        for (int i = 0; i < n; ++i) fn(i);
        return;
    }
    // Items by root, in their order within a root; one group per root.
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    auto root = [&](int i) { return roots[static_cast<std::size_t>(i)]; };
    // std::less orders unrelated pointers consistently, which a bare < does not promise. The index
    // tie-break keeps item order within a root.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return root(a) != root(b) ? std::less<>()(root(a), root(b)) : a < b; });
    // For roots A, B, A with A sorting first, order is 0, 2, 1 and groups is 0, 2, 3, so count is
    // 2.
    std::vector<int> groups;  // where each group starts in `order`, then the end
    for (int k = 0; k < n; ++k)
        if (k == 0 || root(order[static_cast<std::size_t>(k)]) != root(order[static_cast<std::size_t>(k) - 1]))
            groups.push_back(k);
    groups.push_back(n);
    const int count = static_cast<int>(groups.size()) - 1;

    using Raised = std::vector<std::pair<std::size_t, PoseWatch*>>;
    std::vector<Raised> raised(static_cast<std::size_t>(threads));
    Jobs::ParallelFor(count, std::max(4, count / (threads * 4)), [&](int begin, int end, int worker) {
        Raised& mine = raised[static_cast<std::size_t>(worker)];
        for (int g = begin; g < end; ++g)
            for (int k = groups[static_cast<std::size_t>(g)]; k < groups[static_cast<std::size_t>(g) + 1]; ++k) {
                const int item = order[static_cast<std::size_t>(k)];
                Transform::DeferWatchCallbacks(&mine, static_cast<std::size_t>(item));
                fn(item);
            }
        // Ends the deferral before the batch returns, as the list belongs to this call.
        Transform::DeferWatchCallbacks(nullptr);
    });
    Raised all;
    for (Raised& r : raised) all.insert(all.end(), r.begin(), r.end());
    // One item's watches all come from one thread, in their order: sorting by item keeps that order.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Repeats are kept: a watch listed twice is called twice.
    for (auto& [item, w] : all) w->onChange(w);
}

}  // namespace engine
