#pragma once
// UnitHealthBar: the bar above a unit that has been hurt. After each frame's work it shows the unit's
// "Health" object while the unit lives and has fewer lives than the bar's maximum (the lives it started
// with), sets the bar to the lives left, colours the fill green, yellow below half and red below a
// quarter, and turns the bar to face along the line from the main camera through the unit. A unit at
// full strength, or one whose behaviour is gone, shows no bar. Only looks: it changes nothing the battle
// reads. `_character` is the Character on the same object unless content names another.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Slider;
}  // namespace engine

namespace kestrune {

class Character;

class UnitHealthBar : public engine::Component {
public:
    void LateUpdate() override;

    static void Reflect(engine::ClassBuilder<UnitHealthBar>& c);

    // Content.
    engine::Ref<Character> _character;
    engine::Ref<engine::GameObject> _health;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Image> _fill;
};

}  // namespace kestrune
