#pragma once
// ButtonCharacterColors: a marker component of the unit buttons with no behaviour of its own.
#include "engine/core/Component.h"

namespace kestrune {

class ButtonCharacterColors : public engine::Component {};

}  // namespace kestrune
