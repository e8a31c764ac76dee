#include <algorithm>

#include "engine/app/Drivers.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::app::detail {

int RunHeadless(const RunOptions& o) {
    // World::Frame caps a frame at maximumDeltaTime; a larger fixed step asked for on the command
    // line is meant literally.
    const float savedMax = Time::maximumDeltaTime;
    Time::maximumDeltaTime = std::max(savedMax, o.dt);
    const double slack = static_cast<double>(o.dt) * 1e-3;
    int frames = 0;
    double elapsed = 0.0;
    auto done = [&] {
        return Application::quitRequested() || (o.frames && frames >= *o.frames) ||
               (o.seconds && elapsed >= *o.seconds - slack);
    };
    while (!done()) {
        World::Get().Frame(o.dt);
        ++frames;
        elapsed += Time::timeScale > 0.0f ? Time::deltaTime : Time::unscaledDeltaTime;
    }
    Time::maximumDeltaTime = savedMax;
    return frames;
}

}  // namespace engine::app::detail
