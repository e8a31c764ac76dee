/*
 * Ties routines to the World: each await queues a resume under the routine's id, and NextFrame is
 * a wait of zero seconds.
 */
#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    try {
        // A bare throw brings back the current exception with its type; it ends here as a log
        // line, not in the resumer.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a routine failed: ") + e.what());
    } catch (...) {
        Debug::LogError("a routine failed");
    }
}

void WaitForSeconds::await_suspend(Coroutine::Handle h) const { World::Get().ScheduleResume(h.promise().id, seconds); }
void NextFrame::await_suspend(Coroutine::Handle h) const { World::Get().ScheduleResume(h.promise().id, 0.0f); }

}  // namespace engine
