#include "engine/core/Jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

int HardwareThreads() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, Jobs::kMaxThreads);
}

class Pool {
public:
    ~Pool() { Stop(); }

    int threads() const { return _wanted; }

    void Resize(int n) {
        Stop();
        _wanted = n;
    }

    void Run(int count, int grain, const std::function<void(int, int, int)>& fn) {
        if (count <= 0) return;
        grain = std::max(grain, 1);
        if (_wanted <= 1 || count <= grain) {
            fn(0, count, 0);
            return;
        }
        if (_workers.empty()) Start();
        // Only as many workers as there are ranges beyond the caller's first take part.
        const int ranges = (count + grain - 1) / grain;
        const int used = std::min(static_cast<int>(_workers.size()), ranges - 1);
        _fn = &fn;
        _count = count;
        _grain = grain;
        _used = used;
        _next.store(0, std::memory_order_relaxed);
        _busy.store(used, std::memory_order_relaxed);
        {
            std::lock_guard lock(_mutex);
            _generation.fetch_add(1, std::memory_order_release);
        }
        _wake.notify_all();
        Work(0);
        // Every worker has to have seen this call before the next may reuse the fields.
        for (int spin = 0; _busy.load(std::memory_order_acquire) != 0; ++spin)
            if (spin > 64) std::this_thread::yield();
        _fn = nullptr;
    }

private:
    void Start() {
        _stop = false;
        // A worker starts from the generation of now, not of when its thread gets going.
        const std::uint64_t now = _generation.load(std::memory_order_acquire);
        for (int i = 1; i < _wanted; ++i) _workers.emplace_back([this, i, now] { Loop(i, now); });
    }

    void Stop() {
        if (_workers.empty()) return;
        {
            std::lock_guard lock(_mutex);
            _stop = true;
            _generation.fetch_add(1, std::memory_order_release);
        }
        _wake.notify_all();
        for (std::thread& t : _workers) t.join();
        _workers.clear();
    }

    void Work(int worker) {
        while (true) {
            const int begin = _next.fetch_add(_grain, std::memory_order_relaxed);
            if (begin >= _count) return;
            (*_fn)(begin, std::min(begin + _grain, _count), worker);
        }
    }

    void Loop(int worker, std::uint64_t seen) {
        while (true) {
            // Phases of one frame follow each other closely: spin a little before sleeping.
            bool fresh = false;
            for (int spin = 0; spin < 20000 && !fresh; ++spin)
                fresh = _generation.load(std::memory_order_acquire) != seen;
            if (!fresh) {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _generation.load(std::memory_order_acquire) != seen; });
            }
            seen = _generation.load(std::memory_order_acquire);
            {
                std::lock_guard lock(_mutex);
                if (_stop) return;
            }
            if (worker > _used) continue;
            Work(worker);
            _busy.fetch_sub(1, std::memory_order_acq_rel);
        }
    }

    int _wanted = HardwareThreads();
    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::atomic<std::uint64_t> _generation{0};
    std::atomic<int> _next{0};
    std::atomic<int> _busy{0};
    bool _stop = false;
    const std::function<void(int, int, int)>* _fn = nullptr;
    int _count = 0;
    int _grain = 1;
    int _used = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

int Jobs::threadCount() { return ThePool().threads(); }

void Jobs::SetThreadCount(int n) {
    n = n <= 0 ? HardwareThreads() : std::clamp(n, 1, kMaxThreads);
    if (n != ThePool().threads()) ThePool().Resize(n);
}

void Jobs::ParallelFor(int count, int grain, const std::function<void(int, int, int)>& fn) {
    ThePool().Run(count, grain, fn);
}

}  // namespace engine
