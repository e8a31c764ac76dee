/*
 * Turns in LateUpdate because animation applied after Update would overwrite a turn made there.
 */
#include "view/small/LateRotate.h"

#include "engine/core/Transform.h"

namespace kestrune {

void LateRotate::Reflect(engine::ClassBuilder<LateRotate>& c) { c.Field("_rotation", &LateRotate::_rotation); }

void LateRotate::LateUpdate() { transform()->Rotate(_rotation, engine::Space::Self); }

}  // namespace kestrune
