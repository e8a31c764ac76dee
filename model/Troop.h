#pragma once
// One deploy button's entry, as the designers fill it on the battle scene (the deployment controller's
// `troops` list; the index is the button's index). Construction sets nothing but the defaults below.
//
// Content form: {"deployableTroops": {"template": "Units/Knight"}, "troopCosts": 30,
//                "buttonImage": {"asset": "Sprites/Knight"}, "UnitType": "Knight",
//                "button": {"node": "Canvas/Troops/Knight"}, "buildTime": 6}
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "model/UnitType.h"

namespace kestrune {

struct Troop {
    // The unit template placed on the grid.
    engine::Ref<engine::GameObject> deployableTroops;
    // Price in gold (the button shows it times 10).
    int troopCosts = 0;
    // The button's picture: any asset; read it with buttonImage.As<engine::Sprite>().
    engine::Ref<engine::Object> buttonImage;
    // Looks up IsStrong / IsHuman in the catalog when the unit is placed.
    kestrune::UnitType UnitType = kestrune::UnitType::GoldMiner;
    // The button's node (its tint shows affordability, its outline the selection).
    engine::Ref<engine::GameObject> button;
    // Seconds the build queue spends on the unit.
    float buildTime = 0.0f;

    static void Reflect(engine::RecordBuilder<Troop>& r);
};

}  // namespace kestrune
