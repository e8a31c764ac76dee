#pragma once
// SetFogNBackground: carried by scenes for their content; it has no data and does nothing.
#include "engine/core/Component.h"

namespace kestrune {

class SetFogNBackground : public engine::Component {};

}  // namespace kestrune
