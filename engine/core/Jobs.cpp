#include "engine/core/Jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

int HardwareThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, Jobs::kMaxThreads);
}

using Fn = std::function<void(int, int, int)>;

constexpr std::uint64_t kClosed = 0xffffffffu;

// One ParallelFor. Ranges are claimed from `claim`, which holds the call's number in its high half and
// the next item in its low half, so a worker that wakes late, after its call is over, claims nothing.
// A call is over when every item is done; it never waits for a worker that took no range, so a worker
// the system does not schedule in time holds nothing up.
struct Job {
    std::atomic<std::uint64_t> claim{0};
    std::atomic<int> done{0};
    std::atomic<const Fn*> fn{nullptr};
    std::atomic<int> count{0};
    std::atomic<int> grain{1};
};

class Pool {
public:
    ~Pool() { Stop(); }

    int threads() const { return _wanted; }

    void Resize(int n) {
        Stop();
        _wanted = n;
    }

    void Run(int count, int grain, const Fn& fn) {
        if (count <= 0) return;
        grain = std::max(grain, 1);
        if (_wanted <= 1 || count <= grain) {
            fn(0, count, 0);
            return;
        }
        if (_workers.empty()) Start();
        const std::uint64_t call = ++_calls;
        // Two slots taken in turn: the previous call's slot may still be read by a late worker,
        // which finds a call number that is not its own and leaves.
        Job& job = _jobs[call & 1];
        // Closed first: a late worker that reads the new count afterwards also finds the claim moved.
        job.claim.store((call << 32) | kClosed, std::memory_order_seq_cst);
        job.fn.store(&fn, std::memory_order_relaxed);
        job.grain.store(grain, std::memory_order_relaxed);
        job.done.store(0, std::memory_order_relaxed);
        job.count.store(count, std::memory_order_release);
        job.claim.store(call << 32, std::memory_order_release);
        {
            std::lock_guard lock(_mutex);
            _generation.store(call, std::memory_order_release);
        }
        _wake.notify_all();
        Work(call, 0);
        for (int spin = 0; job.done.load(std::memory_order_acquire) < count; ++spin)
            if (spin > 256) std::this_thread::yield();
    }

private:
    void Start() {
        _stop = false;
        for (int i = 1; i < _wanted; ++i) _workers.emplace_back([this, i] { Loop(i); });
    }

    void Stop() {
        if (_workers.empty()) return;
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        for (std::thread& t : _workers) t.join();
        _workers.clear();
    }

    void Work(std::uint64_t call, int worker) {
        Job& job = _jobs[call & 1];
        while (true) {
            std::uint64_t c = job.claim.load(std::memory_order_acquire);
            if ((c >> 32) != call) return;
            if ((c & 0xffffffffu) == kClosed) return;
            const int begin = static_cast<int>(c & 0xffffffffu);
            const int count = job.count.load(std::memory_order_acquire);
            const int grain = job.grain.load(std::memory_order_relaxed);
            if (begin >= count) return;
            if (!job.claim.compare_exchange_weak(c, c + static_cast<std::uint64_t>(grain), std::memory_order_acq_rel))
                continue;
            const int end = std::min(begin + grain, count);
            (*job.fn.load(std::memory_order_relaxed))(begin, end, worker);
            job.done.fetch_add(end - begin, std::memory_order_acq_rel);
        }
    }

    void Loop(int worker) {
        std::uint64_t seen = 0;
        while (true) {
            // Phases of one frame follow each other closely: spin a little before sleeping.
            std::uint64_t now = _generation.load(std::memory_order_acquire);
            for (int spin = 0; spin < 20000 && now == seen; ++spin) now = _generation.load(std::memory_order_acquire);
            if (now == seen) {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stop || _generation.load(std::memory_order_acquire) != seen; });
                if (_stop) return;
                now = _generation.load(std::memory_order_acquire);
            }
            seen = now;
            Work(seen, worker);
            std::lock_guard lock(_mutex);
            if (_stop) return;
        }
    }

    int _wanted = HardwareThreads();
    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::atomic<std::uint64_t> _generation{0};
    std::uint64_t _calls = 0;
    Job _jobs[2];
    bool _stop = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

int Jobs::threadCount() { return ThePool().threads(); }

void Jobs::SetThreadCount(int n) {
    n = n <= 0 ? HardwareThreads() : std::clamp(n, 1, Jobs::kMaxThreads);
    if (n != ThePool().threads()) ThePool().Resize(n);
}

void Jobs::ParallelFor(int count, int grain, const std::function<void(int, int, int)>& fn) {
    ThePool().Run(count, grain, fn);
}

}  // namespace engine
