#pragma once
// GoldField: scenery that scatters eight gold nuggets around itself at Start. Each nugget is the template
// "Game/Gold/Gold0" spawned at the field's position + (dx, 0, dz), dx and dz drawn (in that order) from
// -_spawnRadius … _spawnRadius inclusive: a square around the field at its height, not a circle. The new
// nugget is then turned about the world's +y by a whole number of degrees 0 … 359.
// Content: "_spawnRadius" (20).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace kestrune {

class GoldField : public engine::Component {
public:
    static constexpr const char* kGoldPath = "Game/Gold/Gold0";
    static constexpr int kNuggetCount = 8;

    void Start() override;
    // Spawns one nugget (see above); does nothing more when the template is missing (logged by the spawner).
    void SpawnGold();

    static void Reflect(engine::ClassBuilder<GoldField>& c);

private:
    float _spawnRadius = 20.0f;
};

}  // namespace kestrune
