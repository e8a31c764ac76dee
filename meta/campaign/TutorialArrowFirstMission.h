#pragma once
// TutorialArrowFirstMission: the map's arrow that points a new player at the first mission. It goes
// (Finish: "FIRST_MISSION_PRESSED" and "TUTORIAL_FINISHEDA" stored as true, its object destroyed) when
// any location button is pressed (the game model's location-pressed event, subscribed while enabled),
// when the main camera has moved more than 10 units from where it stood before the arrow's first frame,
// or before its first frame once the tutorial is stored as finished.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrune {

class TutorialArrowFirstMission : public engine::Component {
public:
    static constexpr float kCameraMoveDistance = 10.0f;

    engine::Vector3 startCameraPosition;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void Finish();

    static void Reflect(engine::ClassBuilder<TutorialArrowFirstMission>& c);

private:
    bool _finished = false;
};

}  // namespace kestrune
