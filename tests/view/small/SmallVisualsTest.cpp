/*
 * Runs small sprite, material and transform components frame by frame in a hand-built world and
 * compares what they changed with values worked out in advance. Make creates an object, Set and
 * Ref fill a component's fields by name, and Frames advances the world by a chosen time step.
 * Where a component depends on its fields from the start, its object is kept inactive until they
 * are set. SpriteTest adds blank sprites that are recognised by address, so a test can tell which
 * one is on screen. Many time steps are exact binary fractions, so that results at a limit can be
 * compared exactly.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/units/visual/VisualFixture.h"
#include "units/looks/RandomSprite.h"
#include "view/small/AnimatedSprite.h"
#include "view/small/Billboard.h"
#include "view/small/BillboardA.h"
#include "view/small/LateRotate.h"
#include "view/small/MoveTransform.h"
#include "view/small/RandomFlipX.h"
#include "view/small/RandomTranslateY.h"
#include "view/small/RotateOnStart.h"
#include "view/small/RotateTransformLocal.h"
#include "view/small/SimpleRotation.h"
#include "view/small/SortingOrderScript.h"
#include "view/small/WaterFade.h"

namespace kestrune::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Owns four plain and four bloody sprites with no content of their own; the tests tell them apart
// by address and not by image.
class SpriteTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        // The unique_ptr entries keep a sprite's address fixed while the vectors grow, and both
        // Ref and Shown work with that address.
        for (int i = 0; i < 4; ++i) {
            sprites.push_back(std::make_unique<engine::Sprite>());
            bloody.push_back(std::make_unique<engine::Sprite>());
        }
    }
    // Makes the JSON array a sprite list field expects, from the first n entries. n must not
    // exceed the four sprites in the list, as nothing checks it here. A smaller n gives a short
    // list, for example one bloody twin for four sprites.
    engine::Json SpriteRefs(std::vector<std::unique_ptr<engine::Sprite>>& list, std::size_t n) {
        engine::Json a = engine::Json::array();
        for (std::size_t i = 0; i < n; ++i) a.push_back(Ref(list[i].get()));
        return a;
    }
    // Turns the renderer's sprite into a number: 0 to 3 for the plain list, 100 to 103 for the
    // bloody one, so the twin of 2 reads 102. A sprite from neither list, or none at all, gives
    // -1.
    int Shown(const engine::SpriteRenderer* r) const {
        for (std::size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i].get() == r->sprite.get()) return static_cast<int>(i);
        for (std::size_t i = 0; i < bloody.size(); ++i)
            if (bloody[i].get() == r->sprite.get()) return 100 + static_cast<int>(i);
        return -1;
    }

    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::vector<std::unique_ptr<engine::Sprite>> bloody;
};

// ---------------------------------------------------------------------------------------------------
// AnimatedSprite

struct AnimationCase {
    const char* name;
    bool pingPong;
    std::vector<int> shown;  // sprite on screen after each change step; -1 = the renderer's own sprite
};

// SpriteTest already is a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AnimatedSpriteTest : public SpriteTest, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(AnimatedSpriteTest, StepsOneFramePerIntervalExceeded) {
    engine::GameObject* go = Make("Flame");
    // The object stays inactive while its fields are set, so the component's first active frame
    // already finds the renderer and the sprites.
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* anim = go->AddComponent<AnimatedSprite>();
    Set(anim, "_spriteRenderer", Ref(renderer));
    Set(anim, "_sprites", SpriteRefs(sprites, 3));
    Set(anim, "_timePerFrame", 0.1f);
    Set(anim, "_pingPong", GetParam().pingPong);
    go->SetActive(true);

    // A frame of 0.075 s: the timer passes 0.1 every second frame (0.15 > 0.1), then restarts at 0.
    Frames(1, 0.075f);
    EXPECT_EQ(Shown(renderer), -1) << "keeps its own sprite until the first change";
    std::vector<int> seen;
    // The first frame of a pass takes the timer from 0.075 to 0.15, which changes the sprite and
    // restarts the timer at 0; the second brings it back to 0.075. If the excess of 0.05 were
    // carried over, that second frame would reach 0.125 and change the sprite too, and the
    // sequence would differ.
    for (std::size_t i = 0; i < GetParam().shown.size(); ++i) {
        Frames(1, 0.075f);
        seen.push_back(Shown(renderer));
        Frames(1, 0.075f);
    }
    EXPECT_EQ(seen, GetParam().shown);
}

// The index starts at 0 and the first change moves it to 1, so sprite 0 first appears at the third
// change of the loop. In ping-pong, the change after an end is reached shows nothing new and the
// next one sets the same end again, which is why 2 stands three times in a row.
INSTANTIATE_TEST_SUITE_P(Modes, AnimatedSpriteTest,
                         ::testing::Values(AnimationCase{"Loop", false, {1, 2, 0, 1, 2, 0, 1}},
                                           // 1, 2, –, 2, 1, 0, –, 1, 2: the ends stay on screen longer.
                                           AnimationCase{"PingPong", true, {1, 2, 2, 2, 1, 0, 0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// 0.125 and 0.25 are exact in binary, so two frames put the timer exactly on the interval and the
// test separates "greater than" from "greater or equal".
TEST_F(SpriteTest, AnimatedSpriteChangesStrictlyAfterTheIntervalAndOncePerLongFrame) {
    engine::GameObject* go = Make("Smoke");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* anim = go->AddComponent<AnimatedSprite>();
    Set(anim, "_spriteRenderer", Ref(renderer));
    Set(anim, "_sprites", SpriteRefs(sprites, 3));
    Set(anim, "_timePerFrame", 0.25f);
    go->SetActive(true);
    Frames(1, 0.125f);
    Frames(1, 0.125f);  // timer exactly 0.25: not beyond it
    EXPECT_EQ(anim->currentIndex, 0);
    EXPECT_EQ(Shown(renderer), -1);
    // The timer now holds 0.25 + 0.3 = 0.55, more than two intervals, yet the index goes from 0 to
    // 1 and not to 2.
    Frames(1, 0.3f);  // far beyond: one step only
    EXPECT_EQ(anim->currentIndex, 1);
    Frames(1, 0.3f);
    EXPECT_EQ(anim->currentIndex, 2);
    EXPECT_EQ(Shown(renderer), 2);
}

TEST_F(SpriteTest, AnimatedSpriteWithoutSpritesIsReportedAndIdle) {
    // The capture is opened before the component exists, so a message logged at its start is
    // caught as well.
    engine::LogCapture log;
    engine::GameObject* go = Make("Empty");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* anim = go->AddComponent<AnimatedSprite>();
    Set(anim, "_spriteRenderer", Ref(renderer));
    go->SetActive(true);
    Frames(10, 0.2f);
    EXPECT_EQ(anim->currentIndex, 0);
    EXPECT_TRUE(log.Contains("AnimatedSprite on 'Empty': _sprites is empty"));
}

// ---------------------------------------------------------------------------------------------------
// RandomSprite

TEST_F(SpriteTest, RandomSpriteShowsAPickAndItsBloodyTwin) {
    // Collects the distinct picks of twelve objects. The last check wants four of them, so a
    // choice stuck on some of the sprites fails.
    std::set<int> picks;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* go = Make("Weapon");
        go->SetActive(false);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        auto* random = go->AddComponent<RandomSprite>();
        Set(random, "_spriteRenderer", Ref(renderer));
        Set(random, "_sprites", SpriteRefs(sprites, 4));
        Set(random, "_spritesBloody", SpriteRefs(bloody, 4));
        go->SetActive(true);
        Frames(1);
        ASSERT_GE(random->currentIndex, 0);
        ASSERT_LT(random->currentIndex, 4);
        EXPECT_EQ(Shown(renderer), random->currentIndex);
        // Called by name through the registry, which also proves that SetBloody can be reached
        // that way. It must use the index picked earlier: pick 2 has to show 102.
        EXPECT_TRUE(engine::Registry::Call(random, "SetBloody"));
        EXPECT_EQ(Shown(renderer), 100 + random->currentIndex);
        picks.insert(random->currentIndex);
        Frames(3);
        EXPECT_EQ(Shown(renderer), 100 + random->currentIndex) << "chosen once, never again";
    }
    EXPECT_EQ(picks.size(), 4u);
}

// With one bloody sprite for four plain ones, index 0 alone has a twin.
TEST_F(SpriteTest, RandomSpriteWithoutABloodyTwinKeepsTheCleanSprite) {
    engine::LogCapture log;
    engine::GameObject* go = Make("Club");
    go->SetActive(false);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* random = go->AddComponent<RandomSprite>();
    Set(random, "_spriteRenderer", Ref(renderer));
    Set(random, "_sprites", SpriteRefs(sprites, 4));
    Set(random, "_spritesBloody", SpriteRefs(bloody, 1));
    go->SetActive(true);
    Frames(1);
    // The random pick could be 0, which has a twin, so index and sprite are both set by hand to 3,
    // past the end of the bloody list.
    random->currentIndex = 3;  // a later sprite
    renderer->sprite = sprites[3].get();
    random->SetBloody();
    // The second call must neither change the sprite nor add a line: the log is expected to hold
    // one message after both.
    random->SetBloody();
    EXPECT_EQ(Shown(renderer), 3);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("RandomSprite on 'Club': no bloody sprite for index 3"));
}

// ---------------------------------------------------------------------------------------------------
// SortingOrderScript

struct SortCase {
    float x;
    // The part that x adds to the base order of 10, not the final order.
    int order;
};

class SortingTest : public VisualTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingTest, OrderAddsTheTruncatedX) {
    // y and z are not zero, so sorting by the wrong coordinate would show: with x = -0.9 the order
    // must be 10, while y would give 15.
    engine::GameObject* go = Make("Tree", {GetParam().x, 5, 7});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* sorting = go->AddComponent<SortingOrderScript>();
    Set(sorting, "sortingOrder", 10);
    Frames(1);
    EXPECT_EQ(renderer->sortingOrder, 10 + GetParam().order);
}

// The negative values separate truncation from rounding down: -1.2 must give 10 - 1 = 9, where a
// floor would give 8, and -0.9 must leave the base at 10.
INSTANTIATE_TEST_SUITE_P(Positions, SortingTest,
                         ::testing::Values(SortCase{-0.9f, 0}, SortCase{0.9f, 0}, SortCase{-1.2f, -1},
                                           SortCase{2.99f, 2}, SortCase{-40.5f, -40}));

// Converting a float outside the range of int, or a NaN, is undefined in C++, so OrderAt has to
// deal with these before the cast. Huge positions end at the limits of int, and a NaN adds nothing
// to the base of 5.
TEST(SortingOrderTest, FarAndBrokenPositionsStayInRange) {
    EXPECT_EQ(SortingOrderScript::OrderAt(5, 1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(SortingOrderScript::OrderAt(5, -1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(SortingOrderScript::OrderAt(5, std::nanf("")), 5);
}

TEST_F(VisualTest, SortingWithoutRendererDoesNothing) {
    Make("Bare")->AddComponent<SortingOrderScript>();
    Frames(2);  // no renderer on its object: nothing to sort, nothing breaks
}

// ---------------------------------------------------------------------------------------------------
// WaterFade

TEST_F(VisualTest, WaterFadePulsesBetweenExactEnds) {
    engine::Material water;
    // The starting colour is neither white nor transparent, so the checks show that the fade sets
    // red, green and blue to 1 and starts alpha at 0. Starting from the 0.5 given here, the first
    // step would reach 0.75.
    water.color = engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
    auto* fade = Make("Water")->AddComponent<WaterFade>();
    Set(fade, "_material", Ref(&water));
    Set(fade, "_speed", 2.0f);
    // Steps of 0.125 s × 2 = 0.25, exact in binary, so the ends are met exactly.
    Frames(1, 0.125f);  // Start fades in from 0, the first step adds 0.25
    EXPECT_EQ(water.color.r, 1.0f);
    EXPECT_EQ(water.color.g, 1.0f);
    EXPECT_EQ(water.color.b, 1.0f);
    EXPECT_EQ(water.color.a, 0.25f);

    // The lower end mirrors the upper: 0 is not below 0, so the next step overshoots, lands on 0
    // again and turns. A whole pulse is therefore ten steps, four up, four down and one held at
    // either end.
    std::vector<float> alphas;
    for (int i = 0; i < 12; ++i) {
        Frames(1, 0.125f);
        alphas.push_back(water.color.a);
    }
    // 1 is not above 1, so it holds for a step; the step past it lands on exactly 1 and turns back.
    EXPECT_EQ(alphas,
              (std::vector<float>{0.5f, 0.75f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f}));
}

TEST_F(VisualTest, WaterFadeWithoutMaterialIsReported) {
    engine::LogCapture log;
    Make("Puddle")->AddComponent<WaterFade>();
    Frames(3);
    EXPECT_TRUE(log.Contains("WaterFade on 'Puddle': no _material set"));
}

// ---------------------------------------------------------------------------------------------------
// Steady motion and turning

TEST_F(VisualTest, MoveTransformUsesWorldOrOwnAxes) {
    engine::GameObject* world = Make("Cloud");
    // Turned by 90 degrees, so the same direction (0, 0, 1) leads to different places in world and
    // own axes. No space is set for this one, which shows that world is the default.
    world->transform()->SetEulerAngles({0, 90, 0});
    auto* moveWorld = world->AddComponent<MoveTransform>();
    Set(moveWorld, "_direction", {0, 0, 1});
    engine::GameObject* self = Make("Boat");
    self->transform()->SetEulerAngles({0, 90, 0});
    auto* moveSelf = self->AddComponent<MoveTransform>();
    Set(moveSelf, "_direction", {0, 0, 1});
    Set(moveSelf, "_space", "Self");
    Frames(10, 0.1f);
    ExpectNear(world->transform()->position(), {0, 0, 1});
    ExpectNear(self->transform()->position(), {1, 0, 0});  // own forward is world +x
    // The new speed replaces the old direction: 0.5 s at -2 lowers y by 1, while z stays at 1
    // instead of going on to 1.5.
    moveWorld->SetSpeed({0, -2, 0});
    Frames(5, 0.1f);
    ExpectNear(world->transform()->position(), {0, -1, 1});
}

TEST_F(VisualTest, RotationsTurnAboutOwnAxesAtTheirRates) {
    engine::GameObject* local = Make("Fan");
    local->transform()->SetEulerAngles({90, 0, 0});  // tilted, so own and world axes differ
    auto* rotate = local->AddComponent<RotateTransformLocal>();
    Set(rotate, "_rotation", {0, 45, 0});
    engine::GameObject* simple = Make("Windmill");
    auto* rotation = simple->AddComponent<SimpleRotation>();
    Set(rotation, "speed", 30.0f);
    Frames(10, 0.2f);  // 2 s
    // 45 degrees a second for 2 s is 90. The turn stands on the right of the product because it is
    // about the object's own, tilted y axis; on the left it would be about the world's.
    ExpectSameRotation(local->transform()->rotation(),
                       Quaternion::Euler(90, 0, 0) * Quaternion::AngleAxis(90.0f, Vector3::up));
    // A positive speed turns the negative way about y: 30 × 2 s gives -60.
    ExpectSameRotation(simple->transform()->rotation(), Quaternion::AngleAxis(-60.0f, Vector3::up));
}

// Stands in for an animation that poses its object every frame.
class PoseEveryFrame : public engine::Component {
public:
    // Overwrites the rotation in Update, so an offset that LateRotate added in the previous frame
    // is gone before it adds the next.
    void Update() override { transform()->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }
};

// The rotation is an amount per frame, not per second. On the posed object it is applied afresh to
// the 30 degrees, giving 30 + 90 = 120 at both frame lengths. The free object keeps what it got,
// so 3 + 2 frames add up to 5 × 90 = 450.
TEST_F(VisualTest, LateRotateOffsetsTheFramesPoseOrAccumulatesWithoutOne) {
    engine::GameObject* posed = Make("Head");
    posed->AddComponent<PoseEveryFrame>();
    auto* late = posed->AddComponent<LateRotate>();
    Set(late, "_rotation", {0, 90, 0});
    engine::GameObject* free = Make("Prop");
    auto* lateFree = free->AddComponent<LateRotate>();
    Set(lateFree, "_rotation", {0, 90, 0});
    Frames(3, 0.05f);
    ExpectSameRotation(posed->transform()->rotation(), Quaternion::Euler(0, 120, 0));
    Frames(2, 0.3f);  // any frame rate
    ExpectSameRotation(posed->transform()->rotation(), Quaternion::Euler(0, 120, 0));
    ExpectSameRotation(free->transform()->rotation(), Quaternion::Euler(0, 450, 0));
}

TEST_F(VisualTest, BillboardsFaceTheMainCameraWithTheirUpHint) {
    engine::GameObject* camera = Make("Camera", {0, 10, -10});
    // The billboards look for the main camera, which is found by this tag.
    camera->tag = engine::Camera::kMainCameraTag;
    camera->AddComponent<engine::Camera>();
    engine::GameObject* down = Make("Down", {0, 0, 0});
    down->AddComponent<Billboard>();
    engine::GameObject* up = Make("Up", {0, 0, 0});
    up->AddComponent<BillboardA>();
    Frames(1);
    const Vector3 toCamera = Vector3(0, 10, -10).normalized();
    ExpectNear(down->transform()->forward(), toCamera);
    ExpectNear(up->transform()->forward(), toCamera);
    // Both face the same point, 45 degrees up, so their forward axes agree and just the up hint
    // tells them apart: up.y is about -0.71 for Billboard and +0.71 for BillboardA.
    EXPECT_LT(down->transform()->up().y, 0.0f);
    EXPECT_GT(up->transform()->up().y, 0.0f);
}

TEST_F(VisualTest, BillboardWithoutCameraStaysAsItIs) {
    engine::GameObject* sign = Make("Sign");
    sign->AddComponent<Billboard>();
    sign->AddComponent<BillboardA>();
    Frames(2);
    ExpectSameRotation(sign->transform()->rotation(), Quaternion::identity);
}

// ---------------------------------------------------------------------------------------------------
// Random variation at creation

TEST_F(VisualTest, RandomVariationsStayInRangeAndAreMadeOnce) {
    constexpr int kProps = 24;
    std::vector<engine::GameObject*> props;
    for (int i = 0; i < kProps; ++i) {
        engine::GameObject* go = Make("Prop", {0, 0, 0});
        go->transform()->SetEulerAngles({0, 0, 90});  // own up is world −x
        // A width of 2 shows that a flip negates the scale the object had and does not set it to 1
        // or -1.
        go->transform()->SetLocalScale({2, 1, 1});
        go->SetActive(false);
        go->AddComponent<RandomFlipX>();
        auto* translate = go->AddComponent<RandomTranslateY>();
        Set(translate, "_min", 0.5f);
        Set(translate, "_max", 1.5f);
        go->SetActive(true);
        props.push_back(go);
    }
    engine::GameObject* turned = Make("Stone");
    turned->AddComponent<RotateOnStart>();
    Frames(1);
    const Quaternion stoneTurn = turned->transform()->rotation();
    const float stoneYaw = turned->transform()->eulerAngles().y;
    // The random heading is a whole number of degrees; the tolerance covers the rounding on the
    // way through the quaternion. An upright up axis then shows that the turn was about y alone.
    EXPECT_NEAR(stoneYaw, std::round(stoneYaw), 2e-3f);
    ExpectNear(turned->transform()->up(), Vector3::up);

    int flipped = 0;
    for (engine::GameObject* go : props) {
        const Vector3 s = go->transform()->localScale();
        EXPECT_TRUE(s.x == 2.0f || s.x == -2.0f);
        flipped += s.x < 0.0f;
        // Moved along its own up (world −x) only, by 0.5 … 1.5.
        const Vector3 p = go->transform()->position();
        EXPECT_GE(-p.x, 0.5f - 1e-5f);
        EXPECT_LE(-p.x, 1.5f + 1e-5f);
        EXPECT_NEAR(p.y, 0.0f, 1e-5f);
        EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    }
    // Both outcomes must occur among the 24 props, so a flip that is applied to all of them, or to
    // none, fails.
    EXPECT_GT(flipped, 0);
    EXPECT_LT(flipped, kProps);

    // An offset or a turn drawn again in a later frame would show up as a change over these five.
    const Vector3 before = props[0]->transform()->position();
    Frames(5);
    ExpectNear(props[0]->transform()->position(), before);
    ExpectSameRotation(turned->transform()->rotation(), stoneTurn);
}

}  // namespace
}  // namespace kestrune::test
