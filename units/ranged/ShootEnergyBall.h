#pragma once
// ShootEnergyBall: on a unit; every time more than 2 s have accumulated it spawns the template "Game/"
// followed by _name at its position (an EnergyBall), tells the ball it is an enemy's when _character's
// object is tagged "Enemy", and starts counting again. It does not look at the unit's state, target or
// range.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrune {

class Character;

class ShootEnergyBall : public engine::Component {
public:
    static constexpr float kInterval = 2.0f;

    float timer = 0.0f;

    void Update() override;

    static void Reflect(engine::ClassBuilder<ShootEnergyBall>& c);

private:
    engine::Ref<Character> _character;  // content
    std::string _name = "EnergyBall";   // content: the template's name under "Game/"
};

}  // namespace kestrune
