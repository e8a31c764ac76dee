#include "game/Game.h"

#include "battle/CampaignClasses.h"
#include "battle/DeploymentClasses.h"
#include "battle/FlowClasses.h"
#include "meta/MenuClasses.h"
#include "meta/SoundClasses.h"
#include "model/ModelClasses.h"
#include "net/NetClasses.h"
#include "units/CombatClasses.h"
#include "units/RangedClasses.h"
#include "units/VisualClasses.h"
#include "view/CameraClasses.h"
#include "view/SceneryClasses.h"

namespace kestrune {

// Every game class that content names is registered here, subsystem by subsystem. The model's enums
// come first (unit templates name UnitType values). Each group registers its base classes before their
// subclasses and may be called again; a class that two groups register (the small stand-ins of later
// work) is registered again under the same name, which replaces the entry in place.
void RegisterGameClasses() {
    RegisterModelClasses();
    RegisterCombatClasses();
    RegisterRangedClasses();
    RegisterVisualClasses();
    RegisterSoundClasses();
    RegisterSceneryClasses();
    RegisterFlowClasses();
    RegisterCampaignClasses();
    RegisterDeploymentClasses();
    RegisterCameraClasses();
    RegisterMenuClasses();
    RegisterNetClasses();
}

}  // namespace kestrune
