/*
 * Binds the stored vector to its content name, with no per-frame code.
 */
#include "view/small/MoveTransformForward.h"

namespace kestrune {

void MoveTransformForward::Reflect(engine::ClassBuilder<MoveTransformForward>& c) {
    c.Field("_direction", &MoveTransformForward::_direction);
}

}  // namespace kestrune
