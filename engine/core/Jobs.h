#pragma once
// Jobs: the engine's own worker threads, for engine work that splits into independent items (the
// navigation crowd's per-agent phases). Game code never runs on them: a ParallelFor returns only when
// every item is done, so to the main thread it is one ordinary call.
//
// The results of a ParallelFor must not depend on how items fall to threads: each item writes only
// its own data, reads nothing another item of the same call writes, and uses per-thread scratch
// through the `worker` index (0 is the calling thread). Then any thread count, 1 included, gives the
// same bits.
//
// Workers spin a while between calls (the phases of a frame follow each other within tens to hundreds
// of microseconds) and then sleep; a sleeping pool is woken by one call of the caller (or by WakeUp
// ahead of it), the woken workers waking the others.
#include <functional>

namespace engine {

class Jobs {
public:
    // Threads that run a ParallelFor, the caller included; 1 runs everything inline. Defaults to the
    // machine's hardware threads.
    static int threadCount();
    // Clamped to 1 … kMaxThreads; 0 means the machine's hardware threads. Not during a ParallelFor.
    static void SetThreadCount(int n);
    static constexpr int kMaxThreads = 64;

    // Calls fn(begin, end, worker) over consecutive ranges covering [0, count), each at most `grain`
    // items long, spread over the threads. Not reentrant: fn must not call ParallelFor.
    static void ParallelFor(int count, int grain, const std::function<void(int begin, int end, int worker)>& fn);

    // A hint before serial work that a ParallelFor will follow within a few hundred microseconds:
    // sleeping workers get up (the caller makes one system call; nothing when none sleeps) and are
    // spinning when the call comes, instead of waking while the caller does the first ranges alone.
    static void WakeUp();
};

}  // namespace engine
