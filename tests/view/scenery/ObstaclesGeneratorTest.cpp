/*
 * Lays rows of obstacles with a seeded generator and checks their number, places, heights and
 * turns against bounds, and when they are replaced or kept. The fixture registers two template
 * objects by name, and MakeGenerator builds a generator that refers to them. After a few frames
 * the obstacles appear as children of the generator, main row first and back row after it, and the
 * tests rely on that order to tell the rows apart. Later tests follow instance ids to see whether
 * obstacles were kept or laid anew.
 */
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/view/scenery/SceneryTest.h"
#include "view/scenery/ObstaclesGenerator.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector3;

class ObstaclesGeneratorTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        // Positions and turns are random; the seed keeps them the same from run to run, though the
        // checks use ranges and not exact values.
        engine::Random::InitState(1234);
        for (const char* name : {"Barrel", "Crate"}) {
            GameObject* t = GameObject::Create(name);
            // Far from the rows, so an obstacle left at its template's position would fall outside
            // the bounds checked below.
            t->transform()->SetPosition({1000.0f, 0.0f, 1000.0f});
            refs.named[name] = t;
        }
    }

    // Fields are taken by value because the default templates may be added. A caller that passes
    // its own _obstacleTemplates, even an empty list, keeps it.
    ObstaclesGenerator* MakeGenerator(const Vector3& p, Json fields = Json::object()) {
        GameObject* go = GameObject::Create("Row");
        go->transform()->SetPosition(p);
        auto* g = go->AddComponent<ObstaclesGenerator>();
        if (!fields.contains("_obstacleTemplates"))
            fields["_obstacleTemplates"] = Json::array({{{"node", "Barrel"}}, {{"node", "Crate"}}});
        SetFields(g, fields, refs);
        return g;
    }

    // Removes a generator between table rows; the templates stay.
    static void Discard(ObstaclesGenerator* g) {
        engine::Destroy(g->gameObject());
        Frame();
    }

    // Obstacles already marked for destruction can still be children until the frame ends, so they
    // are skipped. Ids, unlike positions, tell a newly made obstacle from a kept one.
    static std::set<std::int64_t> ObstacleIds(const ObstaclesGenerator* g) {
        std::set<std::int64_t> ids;
        for (engine::Transform* t : g->transform()->children())
            if (!t->gameObject()->isPendingDestroy()) ids.insert(t->gameObject()->GetInstanceID());
        return ids;
    }

    // Filled in SetUp and shared by the generators of a test, so node names in their fields
    // resolve to the templates.
    TestRefs refs;
};

struct LayoutCase {
    const char* name;
    Json fields;
    // The values the main row is expected to use, restated here to work out its bounds; the two
    // row counts are expectations as well.
    float spacing, factor;
    int mainRow, backRow;
};

TEST_F(ObstaclesGeneratorTest, RowsStayInsideTheirBounds) {
    const LayoutCase cases[] = {
        {"defaults", Json::object(), 4, 10, 60, 10},
        // The back row keeps the fixed spacing 4 and factor 10 whatever the main row uses.
        {"own spacing", {{"_spacing", 2.0}, {"_spacingFactor", 1.0}, {"Count", 8}, {"ZDistMax", 5}}, 2, 1, 8, 10},
        {"no main row", {{"Count", 0}}, 4, 10, 0, 10},
        {"negative count", {{"Count", -3}}, 4, 10, 0, 10},
        {"no back row", {{"Count", 5}, {"_backAlgo", false}}, 4, 10, 5, 0},
        {"nothing", {{"Count", 0}, {"_backAlgo", false}}, 4, 10, 0, 0},
    };
    const Vector3 p{10.0f, 1.5f, 5.0f};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ObstaclesGenerator* g = MakeGenerator(p, c.fields);
        Frames(2);
        const auto& children = g->transform()->children();
        ASSERT_EQ(static_cast<int>(children.size()), c.mainRow + c.backRow);
        // Read from the component, so rows that leave ZDistMax out are checked against its
        // default.
        const float zMax = static_cast<float>(g->ZDistMax);
        for (int k = 0; k < static_cast<int>(children.size()); ++k) {
            const Vector3 q = children[static_cast<std::size_t>(k)]->position();
            float lo, hi;
            if (k < c.mainRow) {
                // Each step adds the spacing plus a random share of the factor. With the defaults,
                // obstacle 3 lies 12 to 42 beyond p.x = 10, so between 22 and 52.
                lo = p.x + k * c.spacing;
                hi = p.x + k * (c.spacing + c.factor);
            } else {
                const int j = k - c.mainRow;
                // The back row runs the other way, from 5 behind p.x with steps of 4 to 14. Its
                // obstacle 2 lies 13 to 33 behind, so between -23 and -3.
                lo = p.x - (5.0f + 14.0f * j);
                hi = p.x - (5.0f + 4.0f * j);
            }
            EXPECT_GE(q.x, lo - 1e-3f) << "obstacle " << k;
            EXPECT_LE(q.x, hi + 1e-3f) << "obstacle " << k;
            EXPECT_GE(q.z, p.z - 1e-3f);
            EXPECT_LE(q.z, p.z + zMax + 1e-3f);
            EXPECT_FLOAT_EQ(q.y, p.y);
        }
        Discard(g);
    }
}

struct HeightCase {
    const char* name;
    Json fields;
    float z;
    // A lower and upper limit that are equal demand one exact height, within the tolerance.
    float mainLo, mainHi, backLo, backHi;  // offsets from p.y, except where `mainAbsolute`
    bool mainAbsolute;
};

TEST_F(ObstaclesGeneratorTest, HeightsFollowTheFlagsAndThePavementBand) {
    // Not zero, so that an absolute height of 0.25 differs from the same height above the
    // generator, 1.25.
    const float y = 1.0f;
    // The z column is the generator's own position. Both 1.8 and 23.3 still count as pavement and
    // 10 does not. Pavement sets only the main row's height, so in the last case the back row
    // still sinks by 2 to 4.
    const HeightCase cases[] = {
        {"sunk", {{"_translateRandomY", true}}, 10, -4, -2, -4, -2, false},
        {"small lift", {{"_translateSmallY", true}}, 10, 0, 0.1f, 0, 0.01f, false},
        {"pavement at its lower edge", {{"_usePavement", true}}, 1.8f, 0.25f, 0.25f, 0, 0, true},
        {"pavement at its upper edge", {{"_usePavement", true}}, 23.3f, 0.25f, 0.25f, 0, 0, true},
        {"inside the road band", {{"_usePavement", true}}, 10, 0, 0, 0, 0, false},
        {"pavement replaces the sink",
         {{"_usePavement", true}, {"_translateRandomY", true}},
         0,
         0.25f,
         0.25f,
         -4,
         -2,
         true},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json fields = c.fields;
        fields["Count"] = 20;
        ObstaclesGenerator* g = MakeGenerator({0.0f, y, c.z}, fields);
        Frames(2);
        const auto& children = g->transform()->children();
        // The 20 asked for, plus the 10 of the back row.
        ASSERT_EQ(children.size(), 30u);
        for (std::size_t k = 0; k < children.size(); ++k) {
            const float h = children[k]->position().y;
            const bool main = k < 20;
            // A sunk obstacle must lie between 1 - 4 = -3 and 1 - 2 = -1; a main row obstacle on
            // pavement is measured from 0 instead.
            const float base = main && c.mainAbsolute ? 0.0f : y;
            EXPECT_GE(h, base + (main ? c.mainLo : c.backLo) - 1e-4f) << "obstacle " << k;
            EXPECT_LE(h, base + (main ? c.mainHi : c.backHi) + 1e-4f) << "obstacle " << k;
        }
        Discard(g);
    }
}

TEST_F(ObstaclesGeneratorTest, QuarterTurnsOnlyWhenAsked) {
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn);
        ObstaclesGenerator* g = MakeGenerator({}, {{"_random90Degree", turn}});
        Frames(2);
        int turned = 0;
        for (engine::Transform* t : g->transform()->children()) {
            const float yaw = t->eulerAngles().y;
            const bool quarter = std::abs(yaw - 90.0f) < 0.01f;
            // Rounding can turn a yaw of zero into one just below 360, so both ends of the circle
            // count as unturned.
            EXPECT_TRUE(quarter || std::abs(yaw) < 0.01f || std::abs(yaw - 360.0f) < 0.01f) << yaw;
            EXPECT_NEAR(t->eulerAngles().x, 0.0f, 0.01f);
            turned += quarter;
        }
        if (turn) {
            EXPECT_GT(turned, 0);
            // The default rows hold 60 + 10 = 70 obstacles; turning is a random choice, so some
            // but not all must be turned.
            EXPECT_LT(turned, 70);
        } else {
            EXPECT_EQ(turned, 0);
        }
        Discard(g);
    }
}

TEST_F(ObstaclesGeneratorTest, KeepsItsObstaclesUntilTheSavedLevelChanges) {
    GameModel::SetLevel(3);
    ObstaclesGenerator* g = MakeGenerator({}, {{"Count", 5}, {"_delayTime", 0.5}});
    Frames(10);  // 0.2 s: not yet
    EXPECT_EQ(g->transform()->childCount(), 0);
    // Brings the total to 30 frames of 0.02 s, or 0.6 s, past the delay of 0.5 s.
    Frames(20);
    const auto first = ObstacleIds(g);
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(g->generatedLevel, 3);

    g->Init();
    // Waits 0.8 s, longer than the delay, so a regeneration started by Init at the unchanged level
    // would have shown.
    Frames(40);
    EXPECT_EQ(ObstacleIds(g), first);

    GameModel::SetLevel(4);
    g->Init();
    g->Init();  // the second request at the new level is ignored
    // The old obstacles stay in place while the delay of the new request runs.
    Frames(10);
    EXPECT_EQ(ObstacleIds(g), first);
    Frames(20);
    const auto second = ObstacleIds(g);
    EXPECT_EQ(second.size(), 15u);
    for (std::int64_t id : second) EXPECT_EQ(first.count(id), 0u);
    EXPECT_EQ(g->transform()->childCount(), 15);  // the old ones are gone, not just hidden
    EXPECT_EQ(g->generatedLevel, 4);
}

TEST_F(ObstaclesGeneratorTest, SurvivesASceneLoadWithItsObstacles) {
    ObstaclesGenerator* g = MakeGenerator({}, {{"Count", 3}});
    // An ordinary object for comparison: its Ref turns empty on the load, which proves that the
    // load does clear the scene.
    engine::Ref<GameObject> other = GameObject::Create("Scene object");
    Frames(2);
    const auto before = ObstacleIds(g);
    engine::Ref<ObstaclesGenerator> kept = g;

    engine::SceneManager::LoadScene("Next");
    Frames(3);
    EXPECT_FALSE(other);
    ASSERT_TRUE(kept);
    EXPECT_EQ(ObstacleIds(kept.get()), before);
}

TEST_F(ObstaclesGeneratorTest, WithoutTemplatesItClearsAndLaysNothing) {
    ObstaclesGenerator* g = MakeGenerator({}, {{"Count", 4}});
    Frames(2);
    ASSERT_EQ(g->transform()->childCount(), 14);
    SetFields(g, {{"_obstacleTemplates", Json::array()}});
    // Called directly, so neither the delay nor the saved level stands between the call and the
    // clearing.
    g->Generate();
    Frames(1);
    EXPECT_EQ(g->transform()->childCount(), 0);
    EXPECT_TRUE(log->Contains("ObstaclesGenerator on 'Row': no obstacle templates"));
}

}  // namespace
}  // namespace kestrune::testing
