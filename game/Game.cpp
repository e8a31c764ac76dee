#include "game/Game.h"

namespace kestrune {

void RegisterGameClasses() {}

}  // namespace kestrune
