/*
 * Binds scenery, lighting, player colour and pop-up classes to the text names that content uses
 * for them. It is one flat run of Register calls with no state of its own, and the template
 * argument picks the class while the string gives its name.
 */
#include "view/SceneryClasses.h"

#include "battle/ColorSelectButton.h"
#include "battle/ColorSelectController.h"
#include "engine/core/Reflection.h"
#include "meta/FPSCounter.h"
#include "meta/NotificationUI.h"
#include "view/AmbientLightSettings.h"
#include "view/CloudsControl.h"
#include "view/DestroyOnCollision.h"
#include "view/DestroyOverlapping.h"
#include "view/DestroyOverlappingFence.h"
#include "view/DestroyOverlappingForward.h"
#include "view/DestroyOverlappingForwardWExclusion.h"
#include "view/FireLightControl.h"
#include "view/MaterialsSettings.h"
#include "view/ObstacleGeneratorRoot.h"
#include "view/ObstaclesGenerator.h"
#include "view/SceneVisuals.h"
#include "view/SetFogNBackground.h"
#include "view/SunControl.h"
#include "view/TerrainVisuals.h"
#include "view/UnitColors.h"

namespace kestrune {

// There is no guard flag here, so a repeated call runs each Register line again and relies on the
// registry accepting a name it already holds.
void RegisterSceneryClasses() {
    using engine::Registry;
    // TerrainTheme's names (ObstacleGeneratorRoot.BackgroundType) come with RegisterModelClasses.
    Registry::Register<TerrainVisuals>("TerrainVisuals");
    Registry::Register<ObstacleGeneratorRoot>("ObstacleGeneratorRoot");
    Registry::Register<ObstaclesGenerator>("ObstaclesGenerator");
    Registry::Register<DestroyOnCollision>("DestroyOnCollision");
    // Four classes share this prefix. Each has its own entry, so content must spell the full name
    // to get the variant it wants.
    Registry::Register<DestroyOverlapping>("DestroyOverlapping");
    Registry::Register<DestroyOverlappingFence>("DestroyOverlappingFence");
    Registry::Register<DestroyOverlappingForward>("DestroyOverlappingForward");
    Registry::Register<DestroyOverlappingForwardWExclusion>("DestroyOverlappingForwardWExclusion");

    Registry::Register<AmbientLightSettings>("AmbientLightSettings");
    Registry::Register<SunControl>("SunControl");
    Registry::Register<CloudsControl>("CloudsControl");
    Registry::Register<FireLightControl>("FireLightControl");
    Registry::Register<MaterialsSettings>("MaterialsSettings");
    Registry::Register<SceneVisuals>("SceneVisuals");
    Registry::Register<SetFogNBackground>("SetFogNBackground");

    // The controller, its button and the colours are separate components; registering one does not
    // bring in the others.
    Registry::Register<ColorSelectController>("ColorSelectController");
    Registry::Register<ColorSelectButton>("ColorSelectButton");
    Registry::Register<UnitColors>("UnitColors");

    Registry::Register<NotificationUI>("NotificationUI");
    Registry::Register<FPSCounter>("FPSCounter");
}

}  // namespace kestrune
