#pragma once
// Routines on C++20 coroutines. A routine is a member function returning Coroutine:
//
//   Coroutine Unit::Summon() {
//       for (;;) {
//           co_await WaitForSeconds(0.5f);   // resumes at step 4 once 0.5 s of scaled time have passed
//           SpawnSkeleton();
//           co_await NextFrame();             // resumes at step 4 of the next frame
//       }
//   }
//   StartCoroutine(Summon());                 // runs up to the first co_await before it returns
//
// A routine belongs to the component that started it: it stops (its frame is destroyed) when that
// component is destroyed or its object becomes inactive, and with StopCoroutine/StopAllCoroutines.
#include <coroutine>
#include <cstdint>

namespace engine {

class Coroutine {
public:
    struct promise_type {
        std::uint64_t id = 0;  // set when the routine is started
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Coroutine(Handle h) : _handle(h) {}
    Coroutine(Coroutine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = o._handle;
            o._handle = {};
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (_handle) _handle.destroy();
    }
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    Handle _handle;
};

// Identifies a started routine for StopCoroutine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
