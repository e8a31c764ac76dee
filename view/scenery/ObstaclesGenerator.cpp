/*
 * Lays a row of randomly chosen obstacle copies along x and replaces it when the stored level
 * changes. Init compares levels and schedules Generate after a delay; Generate clears the
 * children, then draws a template and offsets for each slot and hands them to Place, which creates
 * the copy and parents it to the row. That parenting is what lets the next Generate find and
 * remove the old layout.
 */
#include "view/scenery/ObstaclesGenerator.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "model/GameModel.h"

namespace kestrune {

// The row and its children outlive scene loads, so generatedLevel still tells Init what was laid
// before.
void ObstaclesGenerator::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void ObstaclesGenerator::Start() { Init(); }

void ObstaclesGenerator::Init() {
    const int level = GameModel::StoredLevel();
    if (level == generatedLevel) return;
    Invoke("Generate", _delayTime);
    // Recorded when the work is scheduled, not when it is done, so a second Init during the delay
    // queues nothing more.
    generatedLevel = level;
}

void ObstaclesGenerator::Place(const engine::GameObject* original, const engine::Vector3& position) {
    // The turn draw comes after the position draws, whether or not the template could be copied, so a
    // broken entry does not shift the rest of the layout.
    const bool turn = _random90Degree && engine::Random::value() > 0.5f;
    if (!original) return;
    engine::GameObject* obstacle = engine::Instantiate(original, position, engine::Quaternion::identity);
    if (!obstacle) return;
    if (turn) obstacle->transform()->Rotate(engine::Vector3(0.0f, 90.0f, 0.0f), engine::Space::Self);
    // The position was worked out in world space, hence the flag that keeps the world pose.
    obstacle->transform()->SetParent(transform(), true);
}

void ObstaclesGenerator::Generate() {
    // Copy first: destroying detaches nothing until the end of the frame, but the list must not change
    // under the loop either way.
    const std::vector<engine::Transform*> old = transform()->children();
    for (engine::Transform* child : old) engine::Destroy(child->gameObject());

    const int kinds = static_cast<int>(_obstacleTemplates.size());
    // The old obstacles are already marked for removal here, so an empty template list leaves the
    // row bare.
    if (kinds == 0) {
        engine::Debug::LogErrorf("ObstaclesGenerator on '{}': no obstacle templates, nothing laid", gameObject()->name);
        return;
    }
    // Fixes the order of the random draws: template, r1, r2, then the height draws that are
    // switched on. Reordering them or changing a flag alters the layout that a given random
    // sequence yields.
    auto draw = [&](float lift) {
        struct Draw {
            const engine::GameObject* original;
            float r1, r2, y;
        } d{};
        d.original = _obstacleTemplates[static_cast<std::size_t>(engine::Random::Range(0, kinds))].get();
        d.r1 = engine::Random::value();
        d.r2 = engine::Random::value();
        d.y = transform()->position().y;
        // Sinks the obstacle by 2 to 4 units; the small lift below is added on top when both flags
        // are set.
        if (_translateRandomY) d.y -= 2.0f + 2.0f * engine::Random::value();
        if (_translateSmallY) d.y += lift * engine::Random::value();
        return d;
    };

    for (int i = 0; i < Count; ++i) {
        auto d = draw(0.1f);
        const engine::Vector3 p = transform()->position();
        // Judged by the row's own z, so the forward obstacles share one outcome. On or outside the
        // limits the drawn height is discarded, though its draws are still used up.
        if (_usePavement && !(p.z > _pavementMin && p.z < _pavementMax)) d.y = kPavementHeight;
        const float fi = static_cast<float>(i);
        // The spread grows with the index: slot 0 sits at the row's own x, and with spacing 4 and
        // factor 1 slot 3 lands 12 to 15 units along.
        const float x = p.x + fi * _spacing + d.r1 * fi * _spacingFactor;
        Place(d.original, engine::Vector3(x, d.y, p.z + d.r2 * static_cast<float>(ZDistMax)));
    }
    if (!_backAlgo) return;
    for (int j = 0; j < kBackRowCount; ++j) {
        auto d = draw(0.01f);
        const engine::Vector3 p = transform()->position();
        const float fj = static_cast<float>(j);
        // Back slots run toward negative x: j of 0 lands 5 units back, 1 lands 9 to 19 and 2 lands
        // 13 to 33, so neighbours can swap order.
        const float x = p.x - (5.0f + 4.0f * fj + 10.0f * d.r1 * fj);
        Place(d.original, engine::Vector3(x, d.y, p.z + d.r2 * static_cast<float>(ZDistMax)));
    }
}

void ObstaclesGenerator::Reflect(engine::ClassBuilder<ObstaclesGenerator>& c) {
    c.Field("Count", &ObstaclesGenerator::Count)
        .Field("ZDistMax", &ObstaclesGenerator::ZDistMax)
        .Field("_obstacleTemplates", &ObstaclesGenerator::_obstacleTemplates)
        .Field("_translateRandomY", &ObstaclesGenerator::_translateRandomY)
        .Field("_random90Degree", &ObstaclesGenerator::_random90Degree)
        .Field("generatedLevel", &ObstaclesGenerator::generatedLevel)
        .Field("_translateSmallY", &ObstaclesGenerator::_translateSmallY)
        .Field("_spacing", &ObstaclesGenerator::_spacing)
        .Field("_spacingFactor", &ObstaclesGenerator::_spacingFactor)
        .Field("_delayTime", &ObstaclesGenerator::_delayTime)
        .Field("_backAlgo", &ObstaclesGenerator::_backAlgo)
        .Field("_usePavement", &ObstaclesGenerator::_usePavement)
        .Field("_pavementMin", &ObstaclesGenerator::_pavementMin)
        .Field("_pavementMax", &ObstaclesGenerator::_pavementMax)
        .Method("Init", &ObstaclesGenerator::Init)
        .Method("Generate", &ObstaclesGenerator::Generate);
}

}  // namespace kestrune
