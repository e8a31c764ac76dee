#include "game/Game.h"

#include "model/ModelClasses.h"

namespace kestrune {

// Every game class that content names is registered here, subsystem by subsystem.
void RegisterGameClasses() { RegisterModelClasses(); }

}  // namespace kestrune
