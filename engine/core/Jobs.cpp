#include "engine/core/Jobs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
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

// Spins a little without hogging the core's pipeline (x86 pause; elsewhere a plain loop).
inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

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
        const std::uint32_t call = ++_calls;
        // Two slots taken in turn: the previous call's slot may still be read by a late worker,
        // which finds a call number that is not its own and leaves.
        Job& job = _jobs[call & 1];
        // Closed first: a late worker that reads the new count afterwards also finds the claim moved.
        job.claim.store((std::uint64_t{call} << 32) | kClosed, std::memory_order_seq_cst);
        job.fn.store(&fn, std::memory_order_relaxed);
        job.grain.store(grain, std::memory_order_relaxed);
        job.done.store(0, std::memory_order_relaxed);
        job.count.store(count, std::memory_order_release);
        job.claim.store(std::uint64_t{call} << 32, std::memory_order_release);
        _generation.store(call, std::memory_order_seq_cst);
        // Sleeping workers are woken one by one, each waking the next ones (Loop): the caller makes
        // one system call, not one per worker.
        if (_sleeping.load(std::memory_order_seq_cst) > 0) _generation.notify_one();
        Work(call, 0);
        for (int spin = 0; job.done.load(std::memory_order_acquire) < count; ++spin) {
            if (spin < 4096)
                Relax();
            else
                std::this_thread::yield();
        }
    }

    // Sleeping workers get up and spin, as after a call: a number no call has, of the parity of the last
    // call, so the woken find the last call's slot holding another number and claim nothing; the next
    // call still takes the other slot.
    void WakeUp() {
        if (_workers.empty() || _sleeping.load(std::memory_order_seq_cst) == 0) return;
        _calls += 2;
        _generation.store(_calls, std::memory_order_seq_cst);
        _generation.notify_one();
    }

private:
    // How long an idle worker keeps looking for the next call before it sleeps: the phases of a frame
    // follow each other within tens to hundreds of microseconds.
    static constexpr auto kSpinTime = std::chrono::microseconds(500);

    void Start() {
        _stop.store(false);
        const std::uint32_t seen = _generation.load();
        for (int i = 1; i < _wanted; ++i) _workers.emplace_back([this, i, seen] { Loop(i, seen); });
    }

    void Stop() {
        if (_workers.empty()) return;
        _stop.store(true, std::memory_order_seq_cst);
        // A number of its own, which no call will have.
        _generation.store(++_calls, std::memory_order_seq_cst);
        _generation.notify_all();
        for (std::thread& t : _workers) t.join();
        _workers.clear();
    }

    void Work(std::uint32_t call, int worker) {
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

    void Loop(int worker, std::uint32_t seen) {
        while (true) {
            std::uint32_t now = _generation.load(std::memory_order_acquire);
            if (now == seen) {
                const auto until = std::chrono::steady_clock::now() + kSpinTime;
                for (int spin = 1; now == seen; ++spin) {
                    Relax();
                    now = _generation.load(std::memory_order_acquire);
                    if (spin % 256 == 0 && std::chrono::steady_clock::now() > until) break;
                }
            }
            if (now == seen) {
                _sleeping.fetch_add(1, std::memory_order_seq_cst);
                _generation.wait(seen, std::memory_order_seq_cst);
                _sleeping.fetch_sub(1, std::memory_order_seq_cst);
                now = _generation.load(std::memory_order_acquire);
            }
            if (_stop.load(std::memory_order_acquire)) return;
            // Pass the wake-up on: two more each, so all are up after a few steps.
            if (_sleeping.load(std::memory_order_seq_cst) > 0) {
                _generation.notify_one();
                _generation.notify_one();
            }
            seen = now;
            Work(seen, worker);
        }
    }

    int _wanted = HardwareThreads();
    std::vector<std::thread> _workers;
    std::atomic<std::uint32_t> _generation{0};
    std::atomic<int> _sleeping{0};
    std::atomic<bool> _stop{false};
    std::uint32_t _calls = 0;
    Job _jobs[2];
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

void Jobs::WakeUp() { ThePool().WakeUp(); }

void Jobs::ParallelFor(int count, int grain, const std::function<void(int, int, int)>& fn) {
    ThePool().Run(count, grain, fn);
}

}  // namespace engine
