/*
 * Binds the camera, control, settings and tutorial classes to the text names that content uses for
 * them. A flag local to the function lets the first call do the work and turns later calls into
 * no-ops.
 */
#include "view/CameraClasses.h"

#include "engine/core/Component.h"
#include "meta/Settings.h"
#include "view/CamController.h"
#include "view/CameraAspect.h"
#include "view/CameraControl.h"
#include "view/Inertia.h"
#include "view/Mobile.h"
#include "view/MoveCamera.h"
#include "view/PointerPressEvents.h"
#include "view/SmoothCameraOrbit.h"
#include "view/TouchControlsSwitch.h"
#include "view/TutorialController.h"

namespace kestrune {

void RegisterCameraClasses() {
    // Static, so the value outlives the call and is shared by all callers.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::Registry;
    // The string is independent of the C++ name: renaming the class must leave it as content has
    // it.
    Registry::Register<CamController>("CamController");
    Registry::Register<Inertia>("Inertia");
    Registry::Register<MoveCamera>("MoveCamera");
    Registry::Register<CameraAspect>("CameraAspect");
    Registry::Register<CameraControl>("CameraControl");
    Registry::Register<Mobile>("Mobile");
    Registry::Register<PointerPressEvents>("PointerPressEvents");
    Registry::Register<SmoothCameraOrbit>("SmoothCameraOrbit");
    Registry::Register<TouchControlsSwitch>("TouchControlsSwitch");
    Registry::Register<Settings>("Settings");
    Registry::Register<TutorialController>("TutorialController");
}

}  // namespace kestrune
