#pragma once
// Registers every class of view/ that content names, once per name: the camera and its controls
// (CamController, Inertia, MoveCamera, CameraAspect, CameraControl, Mobile, PointerPressEvents,
// SmoothCameraOrbit, TouchControlsSwitch), the battle tutorial, the battlefield ground and obstacles,
// the scene lighting, the small visual behaviours, and the names of engine::Space ("World", "Self") for
// MoveTransform. Needs the folders below registered first; may be called again.
namespace kestrune {

void RegisterViewClasses();

}  // namespace kestrune
