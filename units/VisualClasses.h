#pragma once
// Registers the castle, gold-field, unit-visual and small scenery behaviour classes (units/ and view/)
// with their content names, and the names of engine::Space ("World", "Self") for MoveTransform.
// Idempotent.
namespace kestrune {

void RegisterVisualClasses();

}  // namespace kestrune
