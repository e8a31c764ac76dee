#pragma once
// ObstaclesGenerator: one row of random obstacles across the battlefield. Its tree is kept across scene
// loads (the root of its object is marked at Awake), so the next battle scene finds the same obstacles.
//
// Init requests Generate `_delayTime` seconds later (timed invocation by name) only when the saved level
// differs from the level of the last request, so a replayed level meets the same obstacles. Generate
// destroys every direct child of the generator's object and lays, from the object's world position p:
//   main row, i = 0 … Count−1:  x = p.x + i·_spacing + r1·i·_spacingFactor,  z = p.z + r2·ZDistMax
//   back row (_backAlgo), j = 0 … 9:  x = p.x − (5 + 4j + 10·r1·j),  z = p.z + r2·ZDistMax
// (r1, r2 uniform in 0..1) with a template drawn uniformly, no rotation (a quarter turn about the own
// vertical axis on an even chance with _random90Degree), each obstacle a child of the generator. Height:
// p.y, sunk by 2..4 with _translateRandomY, lifted by up to 0.1 (back row 0.01) with _translateSmallY; with
// _usePavement a generator whose z is not strictly inside _pavementMin.._pavementMax puts the main row
// at y = 0.25. Direct children are obstacles: put several rows under a root of their own, not under
// another row. A generator without templates logs one error and lays nothing.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class ObstaclesGenerator : public engine::Component {
public:
    static constexpr int kBackRowCount = 10;
    static constexpr float kPavementHeight = 0.25f;

    int Count = 60;
    int ZDistMax = 60;
    // The saved level at the last generation request; −1 before the first.
    int generatedLevel = -1;

    void Awake() override;
    void Start() override;

    void Init();
    void Generate();

    static void Reflect(engine::ClassBuilder<ObstaclesGenerator>& c);

private:
    void Place(const engine::GameObject* original, const engine::Vector3& position);

    std::vector<engine::Ref<engine::GameObject>> _obstacleTemplates;
    bool _translateRandomY = false;
    bool _random90Degree = false;
    bool _translateSmallY = false;
    float _spacing = 4.0f;
    float _spacingFactor = 10.0f;
    float _delayTime = 0.01f;
    bool _backAlgo = true;
    bool _usePavement = false;
    float _pavementMin = 1.8f;
    float _pavementMax = 23.3f;
};

}  // namespace kestrune
