#pragma once
// Work over many objects that moves only each object's own transforms, spread over the engine's worker
// threads (Jobs.h) with the same outcome as one after another: items under one root run on one thread in
// their order (they may share transforms), and the pose watches the items raise (Transform.h) are heard
// afterwards on the calling thread, in item order, as the plain loop would have raised them.
#include <functional>
#include <vector>

namespace engine {

class Transform;

// Calls fn(i) for every i in [0, roots.size()); item i moves nothing outside the tree of roots[i] and
// reads nothing another root's item writes. Runs in place below `minParallel` items or on one thread.
void ParallelUnderRoots(const std::vector<const Transform*>& roots, int minParallel,
                        const std::function<void(int)>& fn);

}  // namespace engine
