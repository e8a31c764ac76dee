#include "battle/flow/PauseAfterDelay.h"

namespace kestrune {

void PauseAfterDelay::Reflect(engine::ClassBuilder<PauseAfterDelay>& c) {
    c.Field("_timeDelay", &PauseAfterDelay::_timeDelay);
}

// Pausing belongs to an editor's play mode; this engine has none (Application::isEditor), so there is
// nothing to schedule.
void PauseAfterDelay::Start() {}

}  // namespace kestrune
