/*
 * Follows gold nuggets from being scattered by a field, through collecting, to their removal, and
 * checks the gauge that shows a fill fraction. Nuggets enter the static list
 * GameModel::GoldResources in their first frame, so tests run a frame before they look there or
 * let another component search it. Collecting is driven by direct calls with a frame time set by
 * hand, which lets many seconds pass without stepping the world.
 */
#include <algorithm>
#include <cmath>

#include "tests/units/visual/VisualFixture.h"
#include "units/field/GoldField.h"
#include "units/field/GoldResource.h"
#include "units/field/RemoveCloseGold.h"
#include "units/field/ResourceBucketVisuals.h"

namespace kestrune::test {
namespace {

using engine::Vector3;

class GoldTest : public VisualTest {
protected:
    // A nugget with a container child, registered after one frame.
    GoldResource* MakeNugget(const Vector3& at) {
        engine::GameObject* go = Make("Nugget", at);
        engine::GameObject* model = Make("Model", at);
        model->transform()->SetParent(go->transform());
        // Switched off first so that _container is already set when the nugget becomes active.
        go->SetActive(false);
        auto* nugget = go->AddComponent<GoldResource>();
        Set(nugget, "_container", Ref(model));
        go->SetActive(true);
        return nugget;
    }
    // Needs a nugget from MakeNugget, whose model is child 0; one without children has nothing to
    // read here.
    static float ContainerScale(GoldResource* nugget) { return nugget->transform()->GetChild(0)->localScale().x; }
    // Compares the pointer without following it, so it can also be asked about a nugget that has
    // left the list.
    static bool Listed(GoldResource* nugget) {
        return std::any_of(GameModel::GoldResources.begin(), GameModel::GoldResources.end(),
                           [&](const engine::Ref<GoldResource>& r) { return r.get() == nugget; });
    }
    // Collects `seconds` worth in steps of one second (the formula is linear in frame time).
    static void Collect(GoldResource* nugget, int seconds) {
        // CollectResource takes its amount from this global frame time, so one call stands for one
        // second.
        engine::Time::deltaTime = 1.0f;
        for (int i = 0; i < seconds; ++i) nugget->CollectResource();
    }
};

TEST_F(GoldTest, FieldScattersEightNuggetsInASquareAtItsHeight) {
    // Several fields so the square's corners (outside the inscribed circle) show up for this seed.
    const Vector3 centre{50.0f, 3.0f, -20.0f};
    // With evenly spread points, about 0.785 of them fall inside the inscribed circle, so eight
    // would all do so roughly one time in seven. Six fields make that outcome very unlikely.
    constexpr int kFields = 6;
    for (int i = 0; i < kFields; ++i) Make("Field", centre)->AddComponent<GoldField>();
    Frames(1);  // fields start and spawn; the nuggets start in that same step
    const auto nuggets = Named("Gold0");
    ASSERT_EQ(nuggets.size(), static_cast<std::size_t>(kFields * GoldField::kNuggetCount));
    EXPECT_EQ(GameModel::GoldResources.size(), nuggets.size());
    bool outsideCircle = false;
    for (engine::GameObject* n : nuggets) {
        const Vector3 d = n->transform()->position() - centre;
        EXPECT_LE(std::fabs(d.x), 20.0f);
        EXPECT_LE(std::fabs(d.z), 20.0f);
        EXPECT_FLOAT_EQ(d.y, 0.0f);
        // A nugget offset by (18, 18), for example, is within the square's limit of 20 but about
        // 25.5 from the centre.
        outsideCircle |= std::hypot(d.x, d.z) > 20.0f;
        // Turned about +y only, by a whole number of degrees.
        ExpectNear(n->transform()->up(), Vector3::up);
        // The angle is recovered from a float rotation, hence the small tolerance around the whole
        // degree.
        const float yaw = n->transform()->eulerAngles().y;
        EXPECT_NEAR(yaw, std::round(yaw), 2e-3f);
    }
    EXPECT_TRUE(outsideCircle) << "a square field reaches past the circle of its radius";
}

TEST_F(GoldTest, FieldRadiusIsContent) {
    auto* field = Make("Field")->AddComponent<GoldField>();
    // Set before the first frame, because the field spawns its nuggets when it starts.
    Set(field, "_spawnRadius", 1.5f);
    Frames(1);
    for (engine::GameObject* n : Named("Gold0")) {
        EXPECT_LE(std::fabs(n->transform()->position().x), 1.5f);
        EXPECT_LE(std::fabs(n->transform()->position().z), 1.5f);
    }
}

TEST_F(GoldTest, NuggetShowsItsAmountAndVanishesWhenCollectedOut) {
    GoldResource* nugget = MakeNugget({0, 0, 0});
    EXPECT_FALSE(Listed(nugget)) << "registers before its first frame, not at creation";
    Frames(1);
    ASSERT_TRUE(Listed(nugget));
    const float amount = nugget->resourceRemaining();
    ASSERT_GE(amount, 0.3f);
    ASSERT_LE(amount, 1.3f);
    // The size follows the amount only up to 1: an amount of 0.5 gives 0.65, while 1.2 is cut to 1
    // and gives full size.
    EXPECT_NEAR(ContainerScale(nugget), 0.3f + 0.7f * std::min(amount, 1.0f), 1e-5f);

    // Collect down to an amount of exactly 0.3 (well, within float steps): 0.51 of full size.
    engine::Time::deltaTime = (amount - 0.3f) / GoldResource::kCollectRate;
    // One call with a long frame time does it all: from 0.8, at 0.01 a second, the frame time is
    // 50 s and 0.5 is taken.
    nugget->CollectResource();
    EXPECT_NEAR(ContainerScale(nugget), 0.51f, 1e-4f);

    // 0.3 lasts 30 more seconds of collecting.
    Collect(nugget, 29);
    EXPECT_TRUE(Listed(nugget));
    // About 0.01 is left after 29 seconds. Rounding could put the 30th second on either side of
    // zero, so a 31st makes sure the nugget has run out.
    Collect(nugget, 2);
    EXPECT_FALSE(Listed(nugget));
    // The nugget leaves the list at once, but its object lasts until the next frame, so the
    // pointer is still usable below.
    EXPECT_TRUE(nugget->gameObject()->isPendingDestroy());
    nugget->DestroyGold();  // a second removal is harmless
    Frames(1);
    EXPECT_TRUE(Named("Nugget").empty());
}

TEST_F(GoldTest, NuggetAboveOneShowsFullAndLastsAHundredSecondsPerUnit) {
    // Find a seed whose draw exceeds 1 (0.3 + value > 1), as 1.2 does.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::value() > 0.85f) break;
    }
    // Seeding again replays the draw just tested, so the nugget gets that same value. Any other
    // random draw between here and the nugget's own would break this.
    engine::Random::InitState(seed);
    GoldResource* nugget = MakeNugget({0, 0, 0});
    Frames(1);
    const float amount = nugget->resourceRemaining();
    ASSERT_GT(amount, 1.15f);
    EXPECT_FLOAT_EQ(ContainerScale(nugget), 1.0f);
    // Rounded down: 1.234 gives 123, so 122 seconds leave about 0.014 and three more go past zero.
    const int lifetime = static_cast<int>(amount * 100.0f);  // e.g. 120 s for 1.2
    Collect(nugget, lifetime - 1);
    EXPECT_TRUE(Listed(nugget));
    EXPECT_NEAR(ContainerScale(nugget), 0.3f + 0.7f * nugget->resourceRemaining(), 1e-5f);
    Collect(nugget, 3);
    EXPECT_FALSE(Listed(nugget));
}

TEST_F(GoldTest, NuggetWithoutContainerKeepsItsSizeAndDestroyedNuggetsLeaveTheList) {
    engine::GameObject* go = Make("Plain");
    // Larger than the full size of 1 that a nugget gives its container, so a wrong write to the
    // object's own scale would show.
    go->transform()->SetLocalScale({2, 2, 2});
    auto* plain = go->AddComponent<GoldResource>();
    GoldResource* other = MakeNugget({1, 0, 0});
    Frames(1);
    // Ten seconds take 0.1, less than the smallest starting amount of 0.3, so this nugget
    // survives.
    Collect(plain, 10);
    ExpectNear(go->transform()->localScale(), {2, 2, 2});
    ASSERT_EQ(GameModel::GoldResources.size(), 2u);
    engine::Destroy(other->gameObject());
    Frames(1);
    ASSERT_EQ(GameModel::GoldResources.size(), 1u);
    EXPECT_EQ(GameModel::GoldResources[0].get(), plain);
}

TEST_F(GoldTest, RemoveCloseGoldClearsNuggetsNearerThanItsDistance) {
    engine::Ref<GoldResource> at2 = MakeNugget({2, 0, 0});
    engine::Ref<GoldResource> at4 = MakeNugget({0, 0, 4});
    GoldResource* at6 = MakeNugget({-6, 0, 0});
    GoldResource* at5 = MakeNugget({0, 0, -5});  // exactly at the distance: kept
    // The nuggets must be listed before the rock starts, since its search happens in its own first
    // frame.
    Frames(1);
    Make("Rock")->AddComponent<RemoveCloseGold>();
    Frames(1);
    EXPECT_FALSE(at2);
    EXPECT_FALSE(at4);
    ASSERT_EQ(GameModel::GoldResources.size(), 2u);
    EXPECT_TRUE(Listed(at6));
    EXPECT_TRUE(Listed(at5));

    // The nugget at (-6, 0, 0) is 1 unit away and goes; the one at (0, 0, -5) is about 8.5 away
    // and stays.
    auto* far = Make("Tree", {-6, 0, 1})->AddComponent<RemoveCloseGold>();
    Set(far, "_goldDist", 1.5f);
    Frames(1);
    EXPECT_EQ(GameModel::GoldResources.size(), 1u);
    EXPECT_TRUE(Listed(at5));
}

struct FillCase {
    float percent;
    Vector3 position;
    Vector3 scale;
};

class BucketTest : public GoldTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BucketTest, FillFollowsTheClampedFraction) {
    engine::GameObject* gauge = Make("Gauge");
    engine::GameObject* fill = Make("Fill");
    fill->transform()->SetParent(gauge->transform());
    // A scale that matches neither end, so the empty look after one frame must come from the
    // bucket.
    fill->transform()->SetLocalScale({7, 7, 7});
    gauge->SetActive(false);
    auto* bucket = gauge->AddComponent<ResourceBucketVisuals>();
    Set(bucket, "_fill", Ref(fill));
    Set(bucket, "_posEmpty", {0, -1, 0});
    Set(bucket, "_posFull", {0, 1, 2});
    Set(bucket, "_scaleEmpty", {1, 0, 1});
    Set(bucket, "_scaleFull", {1, 2, 3});
    gauge->SetActive(true);
    Frames(1);
    ExpectNear(fill->transform()->localPosition(), {0, -1, 0});
    ExpectNear(fill->transform()->localScale(), {1, 0, 1});

    // Called by its registered name, so the test covers the registration as well as the method.
    EXPECT_TRUE(engine::Registry::Call(bucket, "SetFillPercent", GetParam().percent));
    ExpectNear(fill->transform()->localPosition(), GetParam().position);
    ExpectNear(fill->transform()->localScale(), GetParam().scale);
}

// At 0.25 the height is -1 + 0.25 * 2 = -0.5 and the z scale is 1 + 0.25 * 2 = 1.5. Fractions of
// -0.5 and 1.5 give the plain empty and full states.
INSTANTIATE_TEST_SUITE_P(Fractions, BucketTest,
                         ::testing::Values(FillCase{-0.5f, {0, -1, 0}, {1, 0, 1}},
                                           FillCase{0.25f, {0, -0.5f, 0.5f}, {1, 0.5f, 1.5f}},
                                           FillCase{1.0f, {0, 1, 2}, {1, 2, 3}}, FillCase{1.5f, {0, 1, 2}, {1, 2, 3}}));

}  // namespace
}  // namespace kestrune::test
