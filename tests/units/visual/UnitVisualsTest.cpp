/*
 * Runs the small look scripts of units in a simulated world and checks what they leave on
 * renderers, transforms and sounds. Each test builds objects, fills script fields by their content
 * names, then steps time with Frames, so a script's Start and timers run only as far as the test
 * lets them. Objects are mostly kept inactive while their fields are set and switched on
 * afterwards. Expected values are worked out from frame counts at 0.02 s a frame unless a test
 * passes another step, so changing a count or the step shifts the results. The random looks also
 * depend on the seed set before the draws.
 */
#include <cmath>
#include <memory>
#include <set>

#include "battle/flow/GameController.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "model/ModelClasses.h"
#include "tests/units/visual/VisualFixture.h"
#include "units/UnitsClasses.h"
#include "units/character/Character.h"
#include "units/looks/AddRandomMeleeWeapons.h"
#include "units/looks/BloodyMesh.h"
#include "units/looks/EnemyTail.h"
#include "units/looks/EnemyTailMain.h"
#include "units/looks/HeadLook.h"
#include "units/looks/HeadLookA.h"
#include "units/looks/ObjectLookLR.h"
#include "units/looks/RagdollController.h"
#include "units/looks/SetRandomHeight.h"
#include "units/looks/SetRandomMaterial.h"
#include "units/looks/SetRandomMesh.h"
#include "units/looks/SetRandomScale.h"
#include "units/looks/SetRandomSkinnedMesh.h"
#include "units/looks/SpikesRotateOnAttack.h"
#include "units/ranged/OrientOnDirection.h"

namespace kestrune::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// ---------------------------------------------------------------------------------------------------
// Random looks chosen at creation

// What one unit's random scripts chose.
struct Look {
    int material;
    int skinned;
    // Compared by address. The meshes belong to the fixture and not to the world, so the pointer
    // still means the same mesh after a world reset.
    const engine::Mesh* mesh;
    float scale;
    // The unit's local y scale, while scale comes from its child body.
    float height;
    // Empty when the unit got no weapon.
    std::string weapon;
    // Compares the floats exactly, so a replay has to repeat every draw bit for bit, not just
    // roughly.
    bool operator==(const Look&) const = default;
};

// Owns three materials and three meshes, and points at three weapon templates that live in the
// world.
class RandomLookTest : public VisualTest {
protected:
    void SetUp() override {
        // Has to come first: it resets the world, which would take the weapon templates made below
        // with it.
        VisualTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            materials.push_back(std::make_unique<engine::Material>());
            meshes.push_back(std::make_unique<engine::Mesh>());
        }
        for (const char* name : {"Axe", "Mace", "Sword"}) {
            engine::GameObject* w = Make(name, {0, 50, 0});
            // The uneven scale and the 45 degree turn make the weapon test meaningful: scale must
            // be carried over and multiplied, while the turn must be dropped.
            w->transform()->SetLocalScale({1, 2, 1});
            w->transform()->SetEulerAngles({0, 0, 45});
            weaponTemplates.push_back(w);
        }
    }

    engine::Json MaterialRefs() { return Refs({materials[0].get(), materials[1].get(), materials[2].get()}); }
    engine::Json MeshRefs() { return Refs({meshes[0].get(), meshes[1].get(), meshes[2].get()}); }

    // A unit carrying every random-look script; Start runs at the next frame.
    engine::GameObject* MakeUnit(const Vector3& at) {
        engine::GameObject* unit = Make("Unit", at);
        // With the unit itself turned, a weapon that kept a world rotation of identity would show
        // a non-identity local rotation.
        unit->transform()->SetEulerAngles({0, 90, 0});
        // Inactive until every field is filled, so no script starts with an empty list or a
        // missing reference.
        unit->SetActive(false);
        auto* renderer = unit->AddComponent<engine::MeshRenderer>();
        auto* skinned = unit->AddComponent<engine::SkinnedMeshRenderer>();
        auto* filter = unit->AddComponent<engine::MeshFilter>();
        auto* material = unit->AddComponent<SetRandomMaterial>();
        // Both renderers are given to one script and must end up with the same material; BuildArmy
        // checks each against the single Index.
        Set(material, "_meshRenderers", Refs({renderer, skinned}));
        Set(material, "_materialsToSet", MaterialRefs());
        auto* skin = unit->AddComponent<SetRandomSkinnedMesh>();
        // Despite the field's name, this script takes a SkinnedMeshRenderer here, whereas
        // SetRandomMesh below takes a real MeshFilter.
        Set(skin, "_meshFilter", Ref(skinned));
        Set(skin, "_meshes", MeshRefs());
        auto* mesh = unit->AddComponent<SetRandomMesh>();
        Set(mesh, "_meshFilter", Ref(filter));
        Set(mesh, "_meshes", MeshRefs());
        unit->AddComponent<SetRandomHeight>();
        auto* weapons = unit->AddComponent<AddRandomMeleeWeapons>();
        Set(weapons, "_scaleMultiplier", 1.5f);
        Set(weapons, "_weaponTemplates", Refs({weaponTemplates[0], weaponTemplates[1], weaponTemplates[2]}));
        unit->SetActive(true);
        return unit;
    }
    // The scale is drawn by SetRandomScale on a child, so it does not fight SetRandomHeight over the unit's.
    static engine::GameObject* AddScaled(engine::GameObject* unit) {
        // Returned without the script; BuildArmy adds it once the body is inactive, so that the
        // scale limits are in place before Start.
        engine::GameObject* body = Make("Body");
        body->transform()->SetParent(unit->transform());
        return body;
    }

    // Looks up by address. A null or foreign pointer gives -1, so a renderer left without a
    // material cannot pass for a valid choice.
    int IndexOf(const engine::Material* m) const {
        for (std::size_t i = 0; i < materials.size(); ++i)
            if (materials[i].get() == m) return static_cast<int>(i);
        return -1;
    }
    int IndexOf(const engine::Mesh* m) const {
        for (std::size_t i = 0; i < meshes.size(); ++i)
            if (meshes[i].get() == m) return static_cast<int>(i);
        return -1;
    }

    std::vector<Look> BuildArmy(int count) {
        // Replaces the seed set by the fixture, so each call starts from the same point of the
        // random sequence. Anything that draws a number between here and the reads below becomes
        // part of the result.
        engine::Random::InitState(77);
        std::vector<engine::GameObject*> units;
        std::vector<engine::GameObject*> bodies;
        for (int i = 0; i < count; ++i) {
            units.push_back(MakeUnit({static_cast<float>(i), 0, 0}));
            engine::GameObject* body = AddScaled(units.back());
            body->SetActive(false);
            auto* scale = body->AddComponent<SetRandomScale>();
            Set(scale, "_minScale", 0.9f);
            Set(scale, "_maxScale", 1.1f);
            body->SetActive(true);
            bodies.push_back(body);
        }
        Frames(2);  // Start, then the height's 0.01 s invocation
        std::vector<Look> looks;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* u = units[static_cast<std::size_t>(i)];
            auto* setMaterial = u->GetComponent<SetRandomMaterial>();
            auto* setSkin = u->GetComponent<SetRandomSkinnedMesh>();
            auto* weapon = u->GetComponent<AddRandomMeleeWeapons>()->weapon();
            // The script's reported Index must agree with what the renderer really shows; checking
            // Index alone would miss a choice that was never applied.
            EXPECT_EQ(IndexOf(u->GetComponent<engine::MeshRenderer>()->sharedMaterial.get()), setMaterial->Index);
            EXPECT_EQ(IndexOf(u->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial.get()),
                      setMaterial->Index);
            EXPECT_EQ(IndexOf(u->GetComponent<engine::SkinnedMeshRenderer>()->sharedMesh.get()), setSkin->Index);
            // The three axes must be equal, which is what lets the single value s.x stand for the
            // whole scale in Look.
            const Vector3 s = bodies[static_cast<std::size_t>(i)]->transform()->localScale();
            EXPECT_FLOAT_EQ(s.x, s.y);
            EXPECT_FLOAT_EQ(s.y, s.z);
            looks.push_back(Look{setMaterial->Index, setSkin->Index,
                                 u->GetComponent<engine::MeshFilter>()->sharedMesh.get(), s.x,
                                 u->transform()->localScale().y, weapon ? weapon->name : std::string()});
        }
        return looks;
    }

    // Held through unique_ptr so that growing the vector moves only the pointers; the raw
    // addresses handed to scripts and compared in IndexOf stay valid.
    std::vector<std::unique_ptr<engine::Material>> materials;
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    // Not owned. A world reset leaves these pointers stale, so they must be refilled before
    // another unit is built.
    std::vector<engine::GameObject*> weaponTemplates;
};

// Builds the same army twice and compares. The variety checks rest on the fixed seed: with 12 even
// picks from three options, one option is missed about 2.3% of the time (3 × (2/3)^12), so a
// change in the number or order of draws could fail them by chance.
TEST_F(RandomLookTest, ChoicesStayInRangeVaryAndReplayUnderTheSameSeed) {
    constexpr int kUnits = 12;
    const std::vector<Look> first = BuildArmy(kUnits);
    std::set<int> materialsSeen, skinsSeen;
    std::set<std::string> weaponsSeen;
    std::set<float> scalesSeen;
    for (const Look& l : first) {
        EXPECT_GE(l.material, 0);
        EXPECT_LT(l.material, 3);
        EXPECT_GE(l.skinned, 0);
        EXPECT_LT(l.skinned, 3);
        // SetRandomMesh is judged by the mesh left in the filter: -1 here would mean none or one
        // from outside the list.
        EXPECT_GE(IndexOf(l.mesh), 0);
        EXPECT_GE(l.scale, 0.9f);
        EXPECT_LE(l.scale, 1.1f);
        EXPECT_GE(l.height, 1.0f);
        EXPECT_LE(l.height, 4.0f);
        materialsSeen.insert(l.material);
        skinsSeen.insert(l.skinned);
        weaponsSeen.insert(l.weapon);
        scalesSeen.insert(l.scale);
    }
    EXPECT_EQ(materialsSeen.size(), 3u);
    EXPECT_EQ(skinsSeen.size(), 3u);
    EXPECT_EQ(weaponsSeen.size(), 3u);
    EXPECT_GT(scalesSeen.size(), 1u);

    // Clears the first army, so the second is built in an empty world. Materials and meshes
    // survive because the fixture holds them.
    engine::World::Get().Reset();
    weaponTemplates.clear();
    // These templates lack the scale and turn given in SetUp, which does not matter here: Look
    // records only the weapon's name.
    for (const char* name : {"Axe", "Mace", "Sword"}) weaponTemplates.push_back(Make(name, {0, 50, 0}));
    EXPECT_EQ(BuildArmy(kUnits), first) << "the same seed gives the same army";
}

TEST_F(RandomLookTest, HeightWaitsForItsInvocationAndKeepsTheOtherAxes) {
    engine::GameObject* unit = Make("Tall");
    // x and z differ from 1 so that a script writing all three axes, or resetting them, would be
    // caught.
    unit->transform()->SetLocalScale({0.5f, 1.0f, 3.0f});
    unit->AddComponent<SetRandomHeight>();
    Frames(1, 0.005f);  // Start asks for the height 0.01 s later
    ExpectNear(unit->transform()->localScale(), {0.5f, 1.0f, 3.0f});
    // Brings the total to 0.025 s, well past the 0.01 s delay.
    Frames(2, 0.01f);
    const Vector3 s = unit->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 0.5f);
    EXPECT_FLOAT_EQ(s.z, 3.0f);
    // 1.0 is both the starting height and an allowed result, so this check relies on the fixture's
    // seed drawing another value.
    EXPECT_NE(s.y, 1.0f);
    EXPECT_GE(s.y, 1.0f);
    EXPECT_LE(s.y, 4.0f);
}

TEST_F(RandomLookTest, DefaultScaleIsExactlyOne) {
    engine::GameObject* prop = Make("Prop");
    // Uneven on purpose: the result must replace this scale and not multiply it.
    prop->transform()->SetLocalScale({3, 4, 5});
    prop->AddComponent<SetRandomScale>();
    Frames(1);
    // Exact comparison: with no limits set, the default range must leave no room for a random
    // difference.
    EXPECT_EQ(prop->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(RandomLookTest, WeaponBecomesAnUnturnedChildScaledByTheMultiplier) {
    engine::GameObject* unit = MakeUnit({5, 1, 2});
    Frames(1);
    engine::GameObject* weapon = unit->GetComponent<AddRandomMeleeWeapons>()->weapon();
    // Stops the test here on null, since the lines below dereference the weapon.
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->transform()->parent(), unit->transform());
    // The template stood at y 50, so zero proves that its position was dropped in favour of the
    // unit's own origin.
    ExpectNear(weapon->transform()->localPosition(), Vector3::zero);
    // The template's {1, 2, 1} times the multiplier 1.5.
    ExpectNear(weapon->transform()->localScale(), {1.5f, 3.0f, 1.5f});
    ExpectSameRotation(weapon->transform()->localRotation(), Quaternion::identity);
}

TEST_F(RandomLookTest, RagdollTakesTheGivenIndexAndKeepsItWithoutRandomStart) {
    engine::GameObject* ragdoll = Make("Ragdoll");
    ragdoll->SetActive(false);
    auto* renderer = ragdoll->AddComponent<engine::MeshRenderer>();
    auto* skinned = ragdoll->AddComponent<engine::SkinnedMeshRenderer>();
    auto* material = ragdoll->AddComponent<SetRandomMaterial>();
    // The null in the middle must be skipped without cutting the loop short: the skinned renderer
    // after it is still expected to get the material.
    Set(material, "_meshRenderers", Refs({renderer, nullptr, skinned}));
    Set(material, "_materialsToSet", MaterialRefs());
    // With a random start, Start would run in the frames below and could overwrite the index given
    // by hand.
    Set(material, "_setRandomOnStart", false);
    auto* skin = ragdoll->AddComponent<SetRandomSkinnedMesh>();
    Set(skin, "_meshFilter", Ref(skinned));
    Set(skin, "_meshes", MeshRefs());
    Set(skin, "_setRandomOnStart", false);
    ragdoll->SetActive(true);

    // Called by name through the registry and before the first frame, so the choice has to outlast
    // the Start that follows.
    EXPECT_TRUE(engine::Registry::Call(material, "SetMaterial", 2));
    EXPECT_TRUE(engine::Registry::Call(skin, "SetSkinnedMesh", 1));
    Frames(3);
    EXPECT_EQ(material->Index, 2);
    EXPECT_EQ(renderer->sharedMaterial.get(), materials[2].get());
    EXPECT_EQ(skinned->sharedMaterial.get(), materials[2].get());
    EXPECT_EQ(skinned->sharedMesh.get(), meshes[1].get());

    // Indices with no entry change nothing.
    material->SetMaterial(7);
    skin->SetSkinnedMesh(-1);
    EXPECT_EQ(renderer->sharedMaterial.get(), materials[2].get());
    EXPECT_EQ(skinned->sharedMesh.get(), meshes[1].get());
}

TEST_F(RandomLookTest, EmptyPicksAreReportedAndChangeNothing) {
    // Created before the scripts start, so that messages from Start are caught.
    engine::LogCapture log;
    engine::GameObject* unit = Make("Bare");
    unit->SetActive(false);
    auto* filter = unit->AddComponent<engine::MeshFilter>();
    auto* mesh = unit->AddComponent<SetRandomMesh>();
    Set(mesh, "_meshFilter", Ref(filter));
    unit->AddComponent<AddRandomMeleeWeapons>();
    // Left without renderers or materials. No message is expected of it; it only has to get
    // through Start.
    unit->AddComponent<SetRandomMaterial>();
    unit->SetActive(true);
    Frames(1);
    EXPECT_EQ(filter->sharedMesh.get(), nullptr);
    EXPECT_EQ(unit->transform()->childCount(), 0);
    EXPECT_TRUE(log.Contains("SetRandomMesh on 'Bare': _meshes is empty"));
    EXPECT_TRUE(log.Contains("AddRandomMeleeWeapons on 'Bare': _weaponTemplates is empty"));
}

// ---------------------------------------------------------------------------------------------------
// Bloody weapon meshes and the ragdoll push

TEST_F(VisualTest, BloodyMeshStartsCleanAndTurnsBloody) {
    engine::Mesh clean, bloody;
    engine::GameObject* weapon = Make("Blade");
    weapon->SetActive(false);
    auto* filter = weapon->AddComponent<engine::MeshFilter>();
    auto* mesh = weapon->AddComponent<BloodyMesh>();
    Set(mesh, "_meshFilter", Ref(filter));
    Set(mesh, "_mesh", Ref(&clean));
    Set(mesh, "_meshBloody", Ref(&bloody));
    weapon->SetActive(true);
    Frames(1);
    EXPECT_EQ(filter->sharedMesh.get(), &clean);
    EXPECT_TRUE(engine::Registry::Call(mesh, "SetBloody"));
    EXPECT_EQ(filter->sharedMesh.get(), &bloody);

    engine::LogCapture log;
    // One frame and two calls on a component without its filter must give a single log line in
    // all, so the report is not repeated per call.
    auto* lost = Make("Lost")->AddComponent<BloodyMesh>();
    Frames(1);
    lost->SetBloody();
    lost->SetBloody();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("BloodyMesh on 'Lost': no _meshFilter set"));
}

TEST_F(VisualTest, RagdollGetsOnePushOfForceOnEachWorldAxis) {
    engine::GameObject* ragdoll = Make("Ragdoll");
    engine::GameObject* hips = Make("Hips");
    hips->transform()->SetParent(ragdoll->transform());
    // Turns the body's own axes away from the world's, so a push along local axes would give a
    // different velocity.
    hips->transform()->SetEulerAngles({0, 45, 30});
    auto* body = hips->AddComponent<engine::Rigidbody>();
    // Gravity would otherwise change the y velocity and spoil the comparison of the three axes.
    body->useGravity = false;
    body->mass = 2.0f;
    auto* push = ragdoll->AddComponent<RagdollController>();
    EXPECT_EQ(push->force, 10000);
    Set(push, "_forceAddPoint", Ref(body));
    EXPECT_TRUE(engine::Registry::Call(push, "AddExplosiveForce"));
    // More than one frame, so a push that was repeated would show: a second one would double the
    // velocity.
    Frames(3);
    // F·dt/m over one physics step on each world axis, whatever the body's turn, and only once.
    const float dv = 10000.0f * engine::Time::fixedDeltaTime / 2.0f;
    // With a physics step of 0.02 s, dv is 10000 × 0.02 / 2 = 100.
    ExpectNear(body->velocity(), {dv, dv, dv}, 0.5f);

    auto* empty = Make("Empty")->AddComponent<RagdollController>();
    empty->AddExplosiveForce();  // nothing to push: no effect, no crash
}

// ---------------------------------------------------------------------------------------------------
// Facing the walking direction

struct FacingCase {
    float offsetX;   // the facing object's x relative to the agent (whose destination is its own position)
    // Expected x scale once the script has acted; y and z are expected to become 1.
    float scaleX;    // ObjectLookLR
    bool headFlip;   // HeadLook
    bool headAFlip;  // HeadLookA
};

class FacingTest : public VisualTest, public ::testing::WithParamInterface<FacingCase> {};

// The unit stands at x 10 and its destination is that same spot. With offset 1 the part is at x
// 11, so the destination lies to its left. The scripts must hold still without a controller,
// during deployment and in the first second of battle, and act after it.
TEST_P(FacingTest, FacesTheDestinationOnlyAfterTheFirstBattleSecond) {
    const FacingCase& c = GetParam();
    engine::GameObject* unit = Make("Unit", {10, 0, 0});
    auto* agent = unit->AddComponent<engine::NavMeshAgent>();
    engine::GameObject* part = Make("Part");
    part->transform()->SetParent(unit->transform());
    part->transform()->SetLocalPosition({c.offsetX, 0, 0});
    // A scale of 2 marks the part as untouched, because the look script writes only 1 or -1.
    part->transform()->SetLocalScale({2, 2, 2});
    part->SetActive(false);
    auto* head = part->AddComponent<engine::SpriteRenderer>();
    auto* headA = part->AddComponent<engine::SpriteRenderer>();
    // Both sprites start opposite to the expected result, so the final checks pass only if the
    // scripts really wrote the flip.
    head->flipX = !c.headFlip;
    headA->flipX = !c.headAFlip;
    auto* look = part->AddComponent<ObjectLookLR>();
    Set(look, "_agent", Ref(agent));
    auto* headLook = part->AddComponent<HeadLook>();
    Set(headLook, "_agent", Ref(agent));
    Set(headLook, "_spriteRenderer", Ref(head));
    auto* headLookA = part->AddComponent<HeadLookA>();
    Set(headLookA, "_agent", Ref(agent));
    Set(headLookA, "_spriteRenderer", Ref(headA));
    part->SetActive(true);

    Frames(10);  // no level flow in the scene: never active
    ExpectNear(part->transform()->localScale(), {2, 2, 2});

    auto* controller = Make("Game controller")->AddComponent<GameController>();
    // 1.2 s, longer than the one-second wait, so a timer that ran during deployment would be
    // exposed.
    Frames(60);  // the deployment phase counts for nothing
    ExpectNear(part->transform()->localScale(), {2, 2, 2});
    // A battle with a unit on each side, so that its first check ends nothing.
    GameModel::AddPlayerTroop(unit->transform(), false, true);
    GameModel::AddEnemyTroop(Make("Foe", {-30, 0, 0})->transform());
    controller->OnBattlePlay();
    Frames(45);  // 0.9 s of battle: still waiting
    ExpectNear(part->transform()->localScale(), {2, 2, 2});
    EXPECT_EQ(head->flipX, !c.headFlip);
    EXPECT_EQ(headA->flipX, !c.headAFlip);

    // Makes 1.1 s of battle, just past the wait.
    Frames(10);
    ExpectNear(part->transform()->localScale(), {c.scaleX, 1, 1});
    EXPECT_EQ(head->flipX, c.headFlip);
    EXPECT_EQ(headA->flipX, c.headAFlip);
}

// The third case fixes the tie: a destination at exactly the same x is treated like one to the
// right.
INSTANTIATE_TEST_SUITE_P(Sides, FacingTest,
                         ::testing::Values(FacingCase{1.0f, 1.0f, false, true},     // destination to the left
                                           FacingCase{-1.0f, -1.0f, true, false},   // to the right
                                           FacingCase{0.0f, -1.0f, true, false}));  // exactly at its x

TEST_F(VisualTest, OrientedPartFacesBackAlongThePathWalked) {
    engine::GameObject* unit = Make("Crawler");
    engine::GameObject* shell = Make("Shell");
    shell->transform()->SetParent(unit->transform());
    unit->SetActive(false);
    auto* orient = unit->AddComponent<OrientOnDirection>();
    Set(orient, "_objectToOrient", Ref(shell));
    unit->SetActive(true);
    Frames(2);  // Start, then the first call (nothing walked yet: no turn)
    ExpectSameRotation(shell->transform()->rotation(), Quaternion::identity);
    // Walk along +x for longer than one interval.
    for (int i = 0; i < 10; ++i) {
        // Moves the parent without turning it, so any change in the shell's facing comes from the
        // script. Walking along +x must leave its forward at -x.
        unit->transform()->Translate({0.1f, 0, 0}, engine::Space::World);
        Frames(1);
    }
    ExpectNear(shell->transform()->forward(), {-1, 0, 0}, 1e-3f);
}

// ---------------------------------------------------------------------------------------------------
// The tail

class TailTest : public VisualTest {
protected:
    // unit ← seg1 ← seg2, both segments children of the unit until they start.
    void SetUp() override {
        VisualTest::SetUp();
        unit = Make("Worm");
        main = unit->AddComponent<EnemyTailMain>();
        seg1 = MakeSegment("Seg1", unit->transform(), {0, 0, -1});
        // Its head is the first segment, not the unit, which makes the chain; the first segment
        // must therefore exist already.
        seg2 = MakeSegment("Seg2", seg1->transform(), {0, 0, -2});
    }
    engine::GameObject* MakeSegment(const char* name, engine::Transform* head, const Vector3& at) {
        engine::GameObject* seg = Make(name, at);
        seg->transform()->SetParent(unit->transform());
        seg->SetActive(false);
        auto* tail = seg->AddComponent<EnemyTail>();
        Set(tail, "_head", Ref(head));
        Set(tail, "_tailMain", Ref(main));
        seg->SetActive(true);
        return seg;
    }
    engine::GameObject* unit;
    // Shared by both segments: its LastTailTime is how one segment's jump holds back the other.
    EnemyTailMain* main;
    engine::GameObject* seg1;
    engine::GameObject* seg2;
};

TEST_F(TailTest, SegmentsJumpOneAtATimeOntoTheSegmentAhead) {
    Frames(1);
    // Start detaches the segments, so moving the unit no longer drags them along; they keep their
    // world positions.
    EXPECT_EQ(seg1->transform()->parent(), nullptr);
    EXPECT_EQ(seg2->transform()->parent(), nullptr);
    ExpectNear(seg2->transform()->position(), {0, 0, -2});

    unit->transform()->SetPosition({0, 0, 4});  // seg1 is 5 behind: too far
    Frames(1);
    ExpectNear(seg1->transform()->position(), {0, 0, -1});  // waits for 0.13 s since the last move
    Frames(6);                                              // 0.14 s in all
    ExpectNear(seg1->transform()->position(), {0, 0, 4});
    // The jump restarted the shared time; without that it would be at least 0.14 s by now and the
    // second segment could follow at once.
    EXPECT_LT(main->LastTailTime, 0.13f);
    // seg2 is now 6 behind seg1, but the tail just moved: it waits its turn.
    ExpectNear(seg2->transform()->position(), {0, 0, -2});
    // Another 0.14 s gives the second segment its turn. It lands where the first one now stands.
    Frames(7);
    ExpectNear(seg2->transform()->position(), {0, 0, 4});

    // Within 4.3 nothing moves, however long it waits.
    unit->transform()->SetPosition({0, 0, 8});
    // The unit is 4 ahead of the first segment, under the limit of 4.3, so even 0.6 s of waiting
    // causes no jump.
    Frames(30);
    ExpectNear(seg1->transform()->position(), {0, 0, 4});
}

TEST_F(TailTest, TailDiesOneSegmentPerFrameAfterItsUnit) {
    // Lets the segments detach first; as children they would be destroyed together with the unit.
    Frames(1);
    engine::Ref<engine::GameObject> unitRef(unit);
    // This also takes away the EnemyTailMain that both segments refer to, so they must cope with
    // losing it as well as the head.
    engine::Destroy(unit);
    Frames(1);
    EXPECT_FALSE(unitRef);
    // Each segment goes one frame after the object ahead of it: first the unit, then Seg1, then
    // Seg2.
    EXPECT_EQ(Named("Seg1").size(), 1u);
    Frames(1);
    EXPECT_TRUE(Named("Seg1").empty());
    EXPECT_EQ(Named("Seg2").size(), 1u);
    Frames(1);
    EXPECT_TRUE(Named("Seg2").empty());
}

// ---------------------------------------------------------------------------------------------------
// The spinning weapon

class SpikesTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        RegisterModelClasses();
        RegisterUnitsClasses();
        unit = NewCharacter("Spinner");
        engine::GameObject* weaponObject = Make("Spikes");
        weaponObject->transform()->SetParent(unit->transform());
        // Stays inactive until Begin, so a test can still change or clear fields before the script
        // starts.
        weaponObject->SetActive(false);
        source = weaponObject->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        // Starts from silence, so the volume reached later measures the fade alone.
        source->SetVolume(0.0f);
        spikes = weaponObject->AddComponent<SpikesRotateOnAttack>();
        Set(spikes, "_direction", {0, 90, 0});
        Set(spikes, "_character", Ref(unit));
        weapon = weaponObject;
    }
    // A unit whose own behaviour stays switched off: the tests drive IsAttacking.
    Character* NewCharacter(const char* name) {
        auto* c = Make(name)->AddComponent<Character>();
        c->SetEnabled(false);
        return c;
    }
    // Last step of the set-up: nothing has started before it, and it runs one frame with the unit
    // not yet attacking unless the test said so.
    void Begin(bool withSource, float maxVolume = 1.0f) {
        if (withSource) Set(spikes, "_audioSource", Ref(source));
        // The field name must be spelled exactly like this, because Set looks it up by its
        // registered text and fails the test on a mismatch.
        Set(spikes, "_maxVolme", maxVolume);
        weapon->SetActive(true);
        Frames(1);
    }
    float Yaw() const { return weapon->transform()->localEulerAngles().y; }

    Character* unit;
    engine::AudioSource* source;
    SpikesRotateOnAttack* spikes;
    engine::GameObject* weapon;
};

TEST_F(SpikesTest, SpinsWhileAttackingFadesInThenSplatsBlood) {
    Character* victim = NewCharacter("Victim");
    // The template counts as a live object named Blood, so one means no splash yet and two means
    // one splash. It lies far below, so the position check cannot mistake it for the copy.
    engine::GameObject* blood = Make("Blood", {0, -100, 0});
    Set(victim, "_bloodTemplate", Ref(blood));
    unit->currentTarget = victim->transform();
    Begin(true);

    Frames(5);
    EXPECT_FALSE(spikes->spinning());
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);

    unit->IsAttacking = true;
    Frames(1);  // the idle step notices the attack
    EXPECT_TRUE(spikes->spinning());
    Frames(10);
    // Ten steps of 0.02 s at 90 degrees a second make 18 degrees; the frame that noticed the
    // attack adds no turn.
    EXPECT_NEAR(Yaw(), 90.0f * kDt * 10, 1e-2f);
    // The volume rises by 2 a second: 0.4 after 0.2 s.
    EXPECT_NEAR(source->volume(), 2.0f * kDt * 10, 1e-4f);
    EXPECT_EQ(spikes->splatTimer(), 0.0f) << "the timer waits for full volume";

    Frames(15);  // full volume after 0.5 s
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    Frames(48);  // 0.96 s at full volume: within the first interval of 1 s
    EXPECT_EQ(Named("Blood").size(), 1u);
    // Now 1.04 s at full volume, past the first interval.
    Frames(4);
    EXPECT_EQ(Named("Blood").size(), 2u) << "one splash of the target's blood";
    ExpectNear(Named("Blood")[1]->transform()->position(), weapon->transform()->position());
    // The timer restarts at the splash, so it can hold no more than part of these last four
    // frames.
    EXPECT_LT(spikes->splatTimer(), 4 * kDt);
    // After a splash the first interval of 1 s gives way to one between 0.4 and 0.9 s.
    EXPECT_GE(spikes->splatInterval(), 0.4f);
    EXPECT_LE(spikes->splatInterval(), 0.9f);

    // Stopping: idle from the next step on; the timer is kept and the sound fades out.
    unit->IsAttacking = false;
    Frames(1);
    EXPECT_FALSE(spikes->spinning());
    const float yaw = Yaw();
    const float timer = spikes->splatTimer();
    Frames(10);
    EXPECT_FLOAT_EQ(Yaw(), yaw);
    EXPECT_FLOAT_EQ(spikes->splatTimer(), timer);
    // Ten idle frames take off 0.4, leaving 0.6; the frame that noticed the stop does not fade
    // yet.
    EXPECT_NEAR(source->volume(), 1.0f - 2.0f * kDt * 10, 1e-4f);
}

struct SilentCase {
    bool withSource;
    float maxVolume;
};

class SilentSpikesTest : public SpikesTest, public ::testing::WithParamInterface<SilentCase> {};

// The blood timer runs only at full volume. One case has no source at all; in the other the limit
// is 1.5, which a volume rising by 2 a second would pass in 0.75 s if it had no ceiling of its
// own.
TEST_P(SilentSpikesTest, NeverSplatsWithoutReachingFullVolume) {
    Character* victim = NewCharacter("Victim");
    Set(victim, "_bloodTemplate", Ref(Make("Blood", {0, -100, 0})));
    unit->currentTarget = victim->transform();
    Begin(GetParam().withSource, GetParam().maxVolume);
    unit->IsAttacking = true;
    // One frame notices the attack and 199 turn by 1.8 degrees, 358.2 in all. Two more frames
    // would complete the circle and bring the yaw back to about 0, failing the check below.
    Frames(200);
    EXPECT_TRUE(spikes->spinning());
    EXPECT_GT(std::fabs(Yaw()), 0.0f);
    EXPECT_EQ(spikes->splatTimer(), 0.0f);
    EXPECT_EQ(Named("Blood").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sources, SilentSpikesTest, ::testing::Values(SilentCase{false, 1.0f}, SilentCase{true, 1.5f}));

TEST_F(SpikesTest, WithoutCharacterItIsReportedAndStaysIdle) {
    engine::LogCapture log;
    // Clears the reference made in SetUp; this must happen before Begin activates the weapon.
    Set(spikes, "_character", nullptr);
    Begin(true);
    Frames(20);
    EXPECT_FALSE(spikes->spinning());
    EXPECT_TRUE(log.Contains("SpikesRotateOnAttack on 'Spikes': no _character set"));
}

}  // namespace
}  // namespace kestrune::test
