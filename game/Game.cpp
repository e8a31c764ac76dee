#include "game/Game.h"

#include "battle/BattleClasses.h"
#include "meta/MetaClasses.h"
#include "model/ModelClasses.h"
#include "net/NetClasses.h"
#include "units/UnitsClasses.h"
#include "view/ViewClasses.h"

namespace kestrune {

engine::ApplicationDescription GameDescription() {
    engine::ApplicationDescription d;
    d.name = "Kestrune";
    d.summary = "units bought with gold, placed on a battlefield, then fighting on their own.";
    d.executable = "kestrune";
    d.dataFolder = "kestrune";
    d.contentVariable = "KESTRUNE_CONTENT";
    d.classPrefix = "kestrune::";
    d.prefsApplicationId = 0x4B535450;  // "KSTP": every store written so far carries it
    d.networkScene = "Multiplayer";
    return d;
}

// Every game class that content names, folder by folder in the include order: each folder registers its
// own classes once, after the folders below it (unit templates name the model's UnitType values).
void RegisterGameClasses() {
    engine::Application::Describe(GameDescription());
    RegisterModelClasses();
    RegisterUnitsClasses();
    RegisterBattleClasses();
    RegisterViewClasses();
    RegisterMetaClasses();
    RegisterNetClasses();
}

}  // namespace kestrune
