#include <algorithm>
#include <atomic>
#include <csignal>

#include "engine/app/Drivers.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"

namespace engine::app::detail {

namespace {

// A headless run (a host serving a networked battle, a long scripted run) ends cleanly at SIGINT or
// SIGTERM: after the frame that is running, with its report written.
std::atomic<bool> stopAsked{false};
void AskToStop(int) { stopAsked = true; }

struct StopSignals {
    StopSignals() {
        stopAsked = false;
        previousInt = std::signal(SIGINT, AskToStop);
        previousTerm = std::signal(SIGTERM, AskToStop);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt);
        std::signal(SIGTERM, previousTerm);
    }
    void (*previousInt)(int);
    void (*previousTerm)(int);
};

}  // namespace

void CatchStopSignalsForProcess() {
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
}

int RunHeadless(const RunOptions& o) {
    StopSignals signals;
    // World::Frame caps a frame at maximumDeltaTime; a larger fixed step asked for on the command
    // line is meant literally.
    const float savedMax = Time::maximumDeltaTime;
    Time::maximumDeltaTime = std::max(savedMax, o.dt);
    const double slack = static_cast<double>(o.dt) * 1e-3;
    int frames = 0;
    double elapsed = 0.0;
    auto done = [&] {
        return stopAsked || Application::quitRequested() || (o.frames && frames >= *o.frames) ||
               (o.seconds && elapsed >= *o.seconds - slack);
    };
    // Scripts run on the session's clock: game time, but real time while the game is paused, so a script
    // can press the button that resumes it.
    auto frameStep = [] { return Time::timeScale > 0.0f ? Time::deltaTime : Time::unscaledDeltaTime; };
    ScriptedInput::SetClock([&] { return elapsed + frameStep(); });
    while (!done()) {
        World::Get().Frame(o.dt);
        ++frames;
        elapsed += frameStep();
    }
    ScriptedInput::SetClock({});
    Time::maximumDeltaTime = savedMax;
    return frames;
}

}  // namespace engine::app::detail
