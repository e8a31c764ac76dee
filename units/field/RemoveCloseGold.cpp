/*
 * Clears gold from around a piece of scenery by running once through the nuggets registered so
 * far.
 */
#include "units/field/RemoveCloseGold.h"

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"
#include "units/field/GoldResource.h"

namespace kestrune {

void RemoveCloseGold::Reflect(engine::ClassBuilder<RemoveCloseGold>& c) {
    c.Field("_goldDist", &RemoveCloseGold::_goldDist);
}

void RemoveCloseGold::Start() {
    const engine::Vector3 here = transform()->position();
    // DestroyGold takes the nugget out of the list we would be walking.
    const std::vector<engine::Ref<GoldResource>> nuggets = GameModel::GoldResources;
    for (const auto& ref : nuggets) {
        GoldResource* nugget = ref.get();
        // The distance includes height, and the limit is strict: at the default of 5 a nugget
        // exactly 5 away stays.
        if (nugget && engine::Vector3::Distance(nugget->transform()->position(), here) < _goldDist)
            nugget->DestroyGold();
    }
}

}  // namespace kestrune
