#pragma once
// MaterialsSettings: the scene's table of unit materials and light-sword sprites by colour index, read by
// UnitColors. One per scene; `Instance` is the last one woken and reads absent once it is gone.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace kestrune {

class MaterialsSettings : public engine::Component {
public:
    inline static engine::Ref<MaterialsSettings> Instance;

    std::vector<engine::Ref<engine::Material>> Materials;
    std::vector<engine::Ref<engine::Sprite>> LightSaberSprites;

    void Awake() override;

    static void Reflect(engine::ClassBuilder<MaterialsSettings>& c);
};

}  // namespace kestrune
