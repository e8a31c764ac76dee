/*
 * Builds castle sections in code, sets their lives directly, steps whole frames and then looks up
 * by name what was left in the world. A section whose lives are at or below zero is replaced
 * within one frame by an explosion and, if it has one, a fracture copy; depending on its tag and a
 * flag it also sets the static Manager::victory. The two parameterised suites vary the name and
 * rotation, then the tag and flags. The last test covers the castle visuals, which publish
 * themselves through a static Instance as soon as they are active.
 */
#include <cmath>

#include "engine/content/ResourceStore.h"
#include "tests/units/visual/VisualFixture.h"
#include "units/field/Castle.h"
#include "units/field/EnemyCastleVisuals.h"
#include "units/field/PlayerCastleVisuals.h"

namespace kestrune::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Reads a castle section's lives late in the frame in which it breaks.
class LivesProbe : public engine::Component {
public:
    engine::Ref<Castle> section;
    // Both start values are ones a real break cannot produce here, so a probe that never catches
    // the breaking frame fails the expectations instead of passing by accident.
    float seen = 99.0f;
    int fracturesSeen = -1;
    void LateUpdate() override {
        // The section is still reachable while its destruction is pending. Once it is gone the Ref
        // reads null and the values recorded in the breaking frame stay put.
        if (Castle* c = section.get(); c && c->gameObject()->isPendingDestroy()) {
            seen = c->lives;
            fracturesSeen = 0;
            for (auto& go : engine::LiveObjects().objects())
                if (go->name == "Fracture") ++fracturesSeen;
        }
    }
};

class CastleTest : public VisualTest {
protected:
    // Sections stand at (10, 2, -4) with 50 lives, so nothing breaks until a test lowers them.
    Castle* MakeSection(const std::string& name, const std::string& tag, const Vector3& euler, bool withFracture,
                        bool victoryOnDestroy) {
        engine::GameObject* go = Make(name, {10.0f, 2.0f, -4.0f});
        go->tag = tag;
        go->transform()->SetEulerAngles(euler);
        auto* castle = go->AddComponent<Castle>();
        castle->lives = 50.0f;
        if (withFracture) {
            castle->fracture = engine::ResourceStore::LoadTemplate("Test/Fracture");
            // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
            // returns a value.
            EXPECT_TRUE(castle->fracture);
        }
        Set(castle, "_victoryOnDestroy", victoryOnDestroy);
        return castle;
    }
};

TEST_F(CastleTest, StandsWhileLivesArePositive) {
    Castle* section = MakeSection("Wall", "Enemy Castle", {0, 0, 0}, true, true);
    // Just above the limit; the rotation test below breaks a section at exactly 0, so zero itself
    // counts as broken.
    section->lives = 0.01f;
    Frames(3);
    ASSERT_TRUE(engine::Ref<Castle>(section));
    EXPECT_TRUE(Named("Fracture").empty());
    EXPECT_TRUE(Named("Explosion").empty());
    EXPECT_FALSE(Manager::victory);
}

TEST_F(CastleTest, BreaksOnceIntoFractureAndExplosionWithLivesZeroedThatFrame) {
    Castle* section = MakeSection("Wall", "Player Castle", {0, 30, 0}, true, false);
    // The raw pointer must not be read after the breaking frame; the Ref turns false instead.
    engine::Ref<Castle> sectionRef(section);
    auto* probe = Make("Probe")->AddComponent<LivesProbe>();
    probe->section = section;
    // One frame passes with full lives, so the break in the next one comes from the drop alone.
    Frames(1);
    // A negative value, so that the 0 seen by the probe must have been written by the section
    // itself.
    section->lives = -3.0f;
    Frames(1);
    EXPECT_EQ(probe->seen, 0.0f);
    EXPECT_EQ(probe->fracturesSeen, 1) << "the fracture copy is made in the breaking frame";
    EXPECT_FALSE(sectionRef) << "the section is gone after that frame";

    ASSERT_EQ(Named("Explosion").size(), 1u);
    // The explosion sits 3 units above the section (2 + 3 = 5), while the fracture takes the
    // section's own position.
    ExpectNear(Named("Explosion")[0]->transform()->position(), {10.0f, 5.0f, -4.0f});
    ASSERT_EQ(Named("Fracture").size(), 1u);
    ExpectNear(Named("Fracture")[0]->transform()->position(), {10.0f, 2.0f, -4.0f});
    Frames(3);
    EXPECT_EQ(Named("Fracture").size(), 1u);
    EXPECT_EQ(Named("Explosion").size(), 1u);
}

struct FractureCase {
    const char* name;
    Vector3 sectionEuler;
    Vector3 fractureEuler;
};

// CastleTest already brings the gtest base class, so only the parameter interface is added.
class FractureRotationTest : public CastleTest, public ::testing::WithParamInterface<FractureCase> {};

TEST_P(FractureRotationTest, FractureKeepsOnlyTheHeadingExceptForGates) {
    const FractureCase& c = GetParam();
    Castle* section = MakeSection(c.name, "Enemy Castle", c.sectionEuler, true, false);
    section->lives = 0.0f;
    Frames(1);
    ASSERT_EQ(Named("Fracture").size(), 1u);
    ExpectSameRotation(Named("Fracture")[0]->transform()->rotation(), Quaternion::Euler(c.fractureEuler));
}

// A tower at (20, 90, 10) loses pitch and roll and keeps its yaw of 90. The names "Castle gate"
// and "1" drop the yaw as well, while "Castle gate 2" keeps it, so the name must match in full and
// not just at its start.
INSTANTIATE_TEST_SUITE_P(Sections, FractureRotationTest,
                         ::testing::Values(FractureCase{"Wall", {0, 90, 0}, {0, 90, 0}},
                                           FractureCase{"Tower", {20, 90, 10}, {0, 90, 0}},
                                           FractureCase{"Castle gate", {0, 90, 0}, {0, 0, 0}},
                                           FractureCase{"1", {15, 90, 0}, {0, 0, 0}},
                                           FractureCase{"Castle gate 2", {0, 90, 0}, {0, 90, 0}}));

struct VictoryCase {
    const char* tag;
    bool victoryOnDestroy;
    bool withFracture;
    bool victory;
};

class CastleVictoryTest : public CastleTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(CastleVictoryTest, OnlyAMarkedEnemySectionWinsTheBattle) {
    const VictoryCase& c = GetParam();
    Castle* section = MakeSection("Keep", c.tag, {0, 0, 0}, c.withFracture, c.victoryOnDestroy);
    engine::Ref<Castle> sectionRef(section);
    section->lives = -1.0f;
    Frames(1);
    EXPECT_EQ(Manager::victory, c.victory);
    EXPECT_EQ(Named("Fracture").size(), c.withFracture ? 1u : 0u);
    EXPECT_EQ(Named("Explosion").size(), 1u) << "a section without fracture still explodes";
    EXPECT_FALSE(sectionRef);
}

// The first two rows win, with and without a fracture. The third fails on its tag alone and the
// fourth on its flag alone, so both conditions are needed.
INSTANTIATE_TEST_SUITE_P(Tags, CastleVictoryTest,
                         ::testing::Values(VictoryCase{"Enemy Castle", true, true, true},
                                           VictoryCase{"Enemy Castle", true, false, true},
                                           VictoryCase{"Player Castle", true, true, false},
                                           VictoryCase{"Enemy Castle", false, true, false}));

TEST_F(CastleTest, CastleVisualsPublishThemselvesBeforeTheFirstFrame) {
    engine::GameObject* player = Make("PlayerCastle");
    engine::GameObject* gate = Make("Gate", {3, 0, 1});
    gate->transform()->SetParent(player->transform());
    // The object is off while its fields are set, so Instance stays empty until SetActive(true),
    // which fills it without a frame having run.
    player->SetActive(false);
    auto* visuals = player->AddComponent<PlayerCastleVisuals>();
    Set(visuals, "GatePosPlayer", Ref(gate));
    Set(visuals, "DefensePosPlayer", Ref(gate));
    Set(visuals, "CameraMinX", Ref(gate));
    EXPECT_FALSE(PlayerCastleVisuals::Instance);
    player->SetActive(true);
    EXPECT_EQ(PlayerCastleVisuals::Instance.get(), visuals);
    EXPECT_EQ(PlayerCastleVisuals::Instance->GatePosPlayer.get(), gate->transform());

    // This object is already active, so Instance is set by adding the component, before its fields
    // are filled.
    auto* enemy = Make("EnemyCastle")->AddComponent<EnemyCastleVisuals>();
    for (const char* field : {"DefensePosOpponent", "GatePosEnemy", "CameraMaxX"}) Set(enemy, field, Ref(gate));
    EXPECT_EQ(EnemyCastleVisuals::Instance.get(), enemy);

    // The destruction is complete after the next frame; it clears the player's Instance and leaves
    // the enemy's alone.
    engine::Destroy(player);
    Frames(1);
    EXPECT_FALSE(PlayerCastleVisuals::Instance);
    EXPECT_TRUE(EnemyCastleVisuals::Instance);
}

}  // namespace
}  // namespace kestrune::test
