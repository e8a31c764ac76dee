/*
 * Makes the view components known to the engine under the names content uses, and starts two
 * static listeners. The order runs from enum names through small behaviours, ground, lighting and
 * camera to the tutorial. Nothing is created here: the calls only prepare the registry and the
 * listeners, so this has to run before content that names these classes is loaded.
 */
#include "view/ViewClasses.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "view/camera/CamController.h"
#include "view/camera/CameraAspect.h"
#include "view/camera/CameraControl.h"
#include "view/camera/Inertia.h"
#include "view/camera/Mobile.h"
#include "view/camera/MoveCamera.h"
#include "view/camera/PointerPressEvents.h"
#include "view/camera/SmoothCameraOrbit.h"
#include "view/camera/TouchControlsSwitch.h"
#include "view/hud/MinimapView.h"
#include "view/hud/TutorialController.h"
#include "view/scenery/AmbientLightSettings.h"
#include "view/scenery/CloudsControl.h"
#include "view/scenery/DestroyOnCollision.h"
#include "view/scenery/DestroyOverlapping.h"
#include "view/scenery/DestroyOverlappingFence.h"
#include "view/scenery/DestroyOverlappingForward.h"
#include "view/scenery/DestroyOverlappingForwardWExclusion.h"
#include "view/scenery/FireLightControl.h"
#include "view/scenery/ObstacleGeneratorRoot.h"
#include "view/scenery/ObstaclesGenerator.h"
#include "view/scenery/SceneVisuals.h"
#include "view/scenery/SetFogNBackground.h"
#include "view/scenery/SunControl.h"
#include "view/scenery/TerrainVisuals.h"
#include "view/small/AnimatedSprite.h"
#include "view/small/Billboard.h"
#include "view/small/BillboardA.h"
#include "view/small/LateRotate.h"
#include "view/small/MoveTransform.h"
#include "view/small/MoveTransformForward.h"
#include "view/small/RandomFlipX.h"
#include "view/small/RandomTranslateY.h"
#include "view/small/RotateOnStart.h"
#include "view/small/RotateTransformLocal.h"
#include "view/small/SimpleRotation.h"
#include "view/small/SortingOrderScript.h"
#include "view/small/WaterFade.h"

namespace kestrune {

// No flag stops a second call: the enum, the classes and both ListenForNews calls are all run
// again, so anything added here must tolerate repetition.
void RegisterViewClasses() {
    using engine::Registry;
    // The core names no enum values of its own; MoveTransform's "_space" is written by name.
    Registry::Enum<engine::Space>(
        {{"World", static_cast<int>(engine::Space::World)}, {"Self", static_cast<int>(engine::Space::Self)}});

    // Small visual behaviours.
    Registry::Register<MoveTransform>("MoveTransform");
    // In each of these lines the template argument selects the C++ class and the string is what
    // content writes. The two are not tied together, so a class can be renamed in code while its
    // string stays put.
    Registry::Register<MoveTransformForward>("MoveTransformForward");
    Registry::Register<RotateTransformLocal>("RotateTransformLocal");
    Registry::Register<SimpleRotation>("SimpleRotation");
    Registry::Register<LateRotate>("LateRotate");
    Registry::Register<RotateOnStart>("RotateOnStart");
    Registry::Register<RandomFlipX>("RandomFlipX");
    Registry::Register<RandomTranslateY>("RandomTranslateY");
    Registry::Register<Billboard>("Billboard");
    // Registered beside Billboard as a class of its own; the final letter of the string is all
    // that tells the two apart in content.
    Registry::Register<BillboardA>("BillboardA");
    Registry::Register<SortingOrderScript>("SortingOrderScript");
    Registry::Register<WaterFade>("WaterFade");
    Registry::Register<MinimapView>("MinimapView");
    Registry::Register<AnimatedSprite>("AnimatedSprite");

    // The battlefield ground and its obstacles (TerrainTheme's names come with the model).
    Registry::Register<TerrainVisuals>("TerrainVisuals");
    Registry::Register<ObstacleGeneratorRoot>("ObstacleGeneratorRoot");
    Registry::Register<ObstaclesGenerator>("ObstaclesGenerator");
    Registry::Register<DestroyOnCollision>("DestroyOnCollision");
    // The four DestroyOverlapping names are separate entries, not one class with options, so
    // dropping a line affects just the content that uses that exact name.
    Registry::Register<DestroyOverlapping>("DestroyOverlapping");
    Registry::Register<DestroyOverlappingFence>("DestroyOverlappingFence");
    Registry::Register<DestroyOverlappingForward>("DestroyOverlappingForward");
    Registry::Register<DestroyOverlappingForwardWExclusion>("DestroyOverlappingForwardWExclusion");

    // Scene lighting.
    Registry::Register<AmbientLightSettings>("AmbientLightSettings");
    Registry::Register<SunControl>("SunControl");
    Registry::Register<CloudsControl>("CloudsControl");
    Registry::Register<FireLightControl>("FireLightControl");
    Registry::Register<SceneVisuals>("SceneVisuals");
    Registry::Register<SetFogNBackground>("SetFogNBackground");

    // The camera, its controls and the battle tutorial.
    Registry::Register<CamController>("CamController");
    Registry::Register<Inertia>("Inertia");
    Registry::Register<MoveCamera>("MoveCamera");
    Registry::Register<CameraAspect>("CameraAspect");
    Registry::Register<CameraControl>("CameraControl");
    // This names the component class. CamController's search for "Mobile" concerns a game object's
    // name, so changing one string does not change the other.
    Registry::Register<Mobile>("Mobile");
    // A static call, made without a Mobile object, so listening does not wait for a scene that
    // contains one.
    Mobile::ListenForNews();  // the deployment's selection mode
    Registry::Register<PointerPressEvents>("PointerPressEvents");
    Registry::Register<SmoothCameraOrbit>("SmoothCameraOrbit");
    Registry::Register<TouchControlsSwitch>("TouchControlsSwitch");
    Registry::Register<TutorialController>("TutorialController");
    // Static as well: it is called here without any TutorialController having been created.
    TutorialController::ListenForNews();  // the deployment's first-mission requests
}

}  // namespace kestrune
