#include "view/ViewClasses.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "view/AmbientLightSettings.h"
#include "view/AnimatedSprite.h"
#include "view/Billboard.h"
#include "view/BillboardA.h"
#include "view/CamController.h"
#include "view/CameraAspect.h"
#include "view/CameraControl.h"
#include "view/CloudsControl.h"
#include "view/DestroyOnCollision.h"
#include "view/DestroyOverlapping.h"
#include "view/DestroyOverlappingFence.h"
#include "view/DestroyOverlappingForward.h"
#include "view/DestroyOverlappingForwardWExclusion.h"
#include "view/FireLightControl.h"
#include "view/Inertia.h"
#include "view/LateRotate.h"
#include "view/MinimapView.h"
#include "view/Mobile.h"
#include "view/MoveCamera.h"
#include "view/MoveTransform.h"
#include "view/MoveTransformForward.h"
#include "view/ObstacleGeneratorRoot.h"
#include "view/ObstaclesGenerator.h"
#include "view/PointerPressEvents.h"
#include "view/RandomFlipX.h"
#include "view/RandomTranslateY.h"
#include "view/RotateOnStart.h"
#include "view/RotateTransformLocal.h"
#include "view/SceneVisuals.h"
#include "view/SetFogNBackground.h"
#include "view/SimpleRotation.h"
#include "view/SmoothCameraOrbit.h"
#include "view/SortingOrderScript.h"
#include "view/SunControl.h"
#include "view/TerrainVisuals.h"
#include "view/TouchControlsSwitch.h"
#include "view/TutorialController.h"
#include "view/WaterFade.h"

namespace kestrune {

void RegisterViewClasses() {
    using engine::Registry;
    // The core names no enum values of its own; MoveTransform's "_space" is written by name.
    Registry::Enum<engine::Space>(
        {{"World", static_cast<int>(engine::Space::World)}, {"Self", static_cast<int>(engine::Space::Self)}});

    // Small visual behaviours.
    Registry::Register<MoveTransform>("MoveTransform");
    Registry::Register<MoveTransformForward>("MoveTransformForward");
    Registry::Register<RotateTransformLocal>("RotateTransformLocal");
    Registry::Register<SimpleRotation>("SimpleRotation");
    Registry::Register<LateRotate>("LateRotate");
    Registry::Register<RotateOnStart>("RotateOnStart");
    Registry::Register<RandomFlipX>("RandomFlipX");
    Registry::Register<RandomTranslateY>("RandomTranslateY");
    Registry::Register<Billboard>("Billboard");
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
    Registry::Register<Mobile>("Mobile");
    Registry::Register<PointerPressEvents>("PointerPressEvents");
    Registry::Register<SmoothCameraOrbit>("SmoothCameraOrbit");
    Registry::Register<TouchControlsSwitch>("TouchControlsSwitch");
    Registry::Register<TutorialController>("TutorialController");
}

}  // namespace kestrune
