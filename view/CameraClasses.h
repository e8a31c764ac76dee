#pragma once
// Registers the camera, on-screen control and settings classes (CamController, Inertia, MoveCamera,
// CameraAspect, CameraControl, Mobile, PointerPressEvents, SmoothCameraOrbit, TouchControlsSwitch,
// Settings) and the battle tutorial (TutorialController) with their content fields and methods. Content that places them also needs the engine's render, physics and UI
// modules registered. Safe to call more than once.
namespace kestrune {

void RegisterCameraClasses();

}  // namespace kestrune
