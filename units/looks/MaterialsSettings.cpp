/*
 * Publishes the scene's colour table through a static reference, so UnitColors can find it without
 * a link of its own.
 */
#include "units/looks/MaterialsSettings.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace kestrune {

void MaterialsSettings::Awake() { Instance = this; }

void MaterialsSettings::Reflect(engine::ClassBuilder<MaterialsSettings>& c) {
    c.Field("Materials", &MaterialsSettings::Materials)
        .Field("LightSaberSprites", &MaterialsSettings::LightSaberSprites);
}

}  // namespace kestrune
