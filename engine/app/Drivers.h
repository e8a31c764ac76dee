#pragma once
// The two drivers behind Run; internal to engine/app.
#include <functional>
#include <memory>

#include "engine/app/App.h"

namespace engine::app::detail {

// Both return the number of frames they ran, or -1 when the driver could not start. `screenshotSaved`
// tells whether the screenshot that options asked for was written.
int RunHeadless(const RunOptions& options);
int RunWindowed(const RunOptions& options, bool& screenshotSaved);

// A headless process (Main): from here on SIGINT and SIGTERM only ask the running headless run to stop,
// also while the process writes its report and ends, so a stop asked late does not cut that short.
void CatchStopSignalsForProcess();

// The window's platform services (SDL's URL opener and message box) for as long as it lives; what was
// installed before comes back when it goes.
class DesktopServices {
public:
    explicit DesktopServices(void* sdlWindow);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

private:
    struct Previous;
    std::unique_ptr<Previous> _previous;
};

}  // namespace engine::app::detail
