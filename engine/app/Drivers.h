#pragma once
// The two drivers behind Run; internal to engine/app.
#include <functional>

#include "engine/app/App.h"

namespace engine::app::detail {

// Both return the number of frames they ran, or -1 when the driver could not start. `screenshotSaved`
// tells whether the screenshot that options asked for was written.
int RunHeadless(const RunOptions& options);
int RunWindowed(const RunOptions& options, bool& screenshotSaved);

const std::function<Color()>& ClearColorSource();
const std::function<void(int, int)>& DrawHook();
const std::function<void(const void*)>& EventHook();

}  // namespace engine::app::detail
