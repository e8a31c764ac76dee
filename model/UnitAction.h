#pragma once
// The order an army follows. The values are stored in content and must not change.
namespace kestrune {

enum class UnitAction : int { Defend = 0, Attack = 1 };

}  // namespace kestrune
