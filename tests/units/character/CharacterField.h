/*
 * Prepares a clean world for each test, builds units in code and steps time by hand. SetUp
 * registers the classes first, because SetContent finds private content fields through the
 * registry, while CharacterTestAccess reaches runtime state directly. A typical test calls Field,
 * then Unit, runs one Frame so that the units start up, gives an order through GameModel and
 * advances with Run or RunUntil. World, navigation mesh, game model and preferences are global, so
 * they are reset around each test.
 */
#pragma once
// A small battlefield for the unit behaviour tests: a ground box tagged "Battle ground" with a built
// navigation mesh, units made in code (agent, clip player on a child "Model", Character), the game
// model's battle state, a fixed random seed, a captured log and a frame loop at 20 frames per second.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "battle/campaign/Manager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Module.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/Module.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Module.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/GameModel.h"
#include "model/ModelClasses.h"
#include "units/UnitsClasses.h"
#include "units/character/Character.h"
#include "units/character/CrouchCover.h"
#include "units/ranged/archer.h"

namespace kestrune {

// Reaches the runtime state of a Character that the game keeps private.
struct CharacterTestAccess {
    // Turns the stored action into its method name, so that tests compare readable text and
    // failures print it.
    static std::string Action(const Character& c) { return NameOf(c._currentAction); }
    static std::string AnimationAction(const Character& c) { return NameOf(c._animationAction); }
    static void SetAnimation(Character& c, engine::Animation* a) { c._animation = a; }
    static void SetArcher(Character& c, archer* a) { c._archer = a; }
    static void SetRaycastPoint(Character& c, engine::Transform* t) { c._raycastPoint = t; }
    // Returned by reference, like the three below, so that a test can set the value as well as
    // read it.
    static float& CampCooldown(Character& c) { return c._campCooldown; }
    static float& CampTimer(Character& c) { return c._campTimer; }
    static float& CoverReachDistance(Character& c) { return c._coverReachDistance; }
    static float& TargetDistance(Character& c) { return c._targetDistance; }
    static const std::string& DebugText(const Character& c) { return c._debugText; }
    static bool Dead(const Character& c) { return c._dead; }
    static void StartCamping(Character& c) { c.StartCamping(); }

private:
    // Gives an empty string when no action is stored and "?" for one that is not in the table, so
    // the two cases stay distinct in a failure.
    static std::string NameOf(const engine::StoredAction<Character>& a) {
        using C = Character;
        struct Entry {
            void (C::*fn)();
            const char* name;
        };
        // Compared by member pointer, not by text. An action added to Character needs a row here,
        // or tests will see it as "?".
        static const Entry entries[] = {
            {&C::NoAction, "NoAction"},
            {&C::ActionRunningToOpponent, "ActionRunningToOpponent"},
            {&C::ActionAttacking, "ActionAttacking"},
            {&C::ActionThrowGrenade, "ActionThrowGrenade"},
            {&C::ActionReloading, "ActionReloading"},
            {&C::ActionRunningToCover, "ActionRunningToCover"},
            {&C::ActionCamping, "ActionCamping"},
            {&C::ActionCampingAttacking, "ActionCampingAttacking"},
            {&C::ActionCampingReloading, "ActionCampingReloading"},
            {&C::IdleAnimationAction, "IdleAnimationAction"},
            {&C::RunAnimationAction, "RunAnimationAction"},
            {&C::AttackAnimationAction, "AttackAnimationAction"},
            {&C::CrouchAttackAnimationAction, "CrouchAttackAnimationAction"},
            {&C::ShootAnimationAction, "ShootAnimationAction"},
            {&C::ThrowGrenadeAnimationAction, "ThrowGrenadeAnimationAction"},
            {&C::ReloadAnimationAction, "ReloadAnimationAction"},
        };
        if (!a) return "";
        for (const Entry& e : entries)
            if (a.Is(e.fn)) return e.name;
        return "?";
    }
};

namespace testing {

using engine::GameObject;
using engine::Vector3;
using Access = CharacterTestAccess;

enum class Side { Player, Enemy, Army };

// Scalar content fields are set through the class registry, by their content names.
class NoReferences : public engine::ReadContext {
public:
    // Throws instead of returning null, so a test that tries to set a reference field this way
    // fails loudly.
    engine::Object* Resolve(const engine::Json&, const std::function<bool(engine::Object*)>&, const char*) override {
        throw engine::ContentError("references are not used here");
    }
};

// Goes through the same field readers as content does, so private fields can be set by name and
// the JSON value must suit the field's type. A failed ASSERT ends only this function, not the
// calling test, and requires it to return void.
inline void SetContent(engine::Component* c, const std::string& field, const engine::Json& value) {
    const engine::ClassInfo* info = engine::Registry::Of(c);
    // Null if the component's class is not registered, so the registration in SetUp has to come
    // first.
    ASSERT_NE(info, nullptr);
    const engine::FieldInfo* f = nullptr;
    for (const engine::FieldInfo* candidate : info->AllFields())
        if (candidate->name == field) f = candidate;
    // Catches a misspelt or renamed field, which would otherwise leave the default in place
    // unnoticed.
    ASSERT_NE(f, nullptr) << field;
    NoReferences ctx;
    f->read(c, value, ctx);
}

class CharacterField : public ::testing::Test {
protected:
    // The time of one frame. Tolerances in the tests, such as 0.06 s, are a little more than one
    // of these.
    static constexpr float kDt = 0.05f;

    void SetUp() override {
        engine::World::Get().Reset();
        engine::RegisterPhysicsModule();
        engine::RegisterNavModule();
        engine::RegisterAnimModule();
        RegisterModelClasses();
        RegisterUnitsClasses();
        Manager::ListenForNews();  // enemy deaths reach the kill count, as in the game
        // Keeps the preferences in memory, so that tests neither read nor change stored ones.
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        GameModel::ResetProcessState();
        GameModel::ResetBattle();
        // Set after the resets, so that these values are the ones in force during the test.
        GameModel::FewTroopsThreshold = 4;
        GameModel::LastTroopsThreshold = 2;
        // The same seed before each test makes random draws repeat, whichever tests ran before.
        engine::Random::InitState(12345);
        engine::NavMesh::Clear();
        // Capturing starts last, so messages from the set-up are not among those the tests count.
        log.emplace();
    }
    void TearDown() override {
        // Ends the capture before the world is taken down, so messages from the clean-up are not
        // recorded.
        log.reset();
        engine::World::Get().Reset();
        engine::NavMesh::Clear();
        GameModel::ResetProcessState();
        engine::PlayerPrefs::Close();
    }

    // Ground whose top is at y = 0 over [x0, x1] × [z0, z1], with its mesh built.
    static void Field(float x0 = -20.0f, float x1 = 100.0f, float z0 = -10.0f, float z1 = 30.0f) {
        GameObject* g = GameObject::Create("Ground");
        g->tag = "Battle ground";
        // With the defaults the box is centred on (40, -0.5, 10) and measures 120 × 1 × 40, which
        // puts its top at y 0.
        g->transform()->SetPosition({(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f});
        g->AddComponent<engine::BoxCollider>()->size = Vector3(x1 - x0, 1.0f, z1 - z0);
        // Builds from what exists at this moment, so the ground must come first. Objects a test
        // adds later, such as a wall, are not part of this mesh.
        ASSERT_TRUE(engine::NavMesh::Build());
    }

    // A unit with an agent, a clip player on its child "Model" and a Character (lives 1000, damage 10,
    // range 3), on the given side and in that side's lists. `ranged` adds a switched-off archer, whose
    // presence alone makes the unit ranged.
    static Character* Unit(const std::string& name, const Vector3& at, Side side = Side::Player, bool ranged = false,
                           bool listed = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::NavMeshAgent>();
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        auto* anim = model->AddComponent<engine::Animation>();
        // No clip runs until the unit asks for one, so IsPlaying reflects the unit's own choices.
        anim->playAutomatically = false;
        // The lengths matter to the tests: a crouched reload lasts as long as its 1 s clip. There
        // is no death clip, so a unit that dies is gone by the end of that frame.
        anim->clips = {Clip("Idle", 1.0f, engine::WrapMode::Loop),
                       Clip("Running", 1.0f, engine::WrapMode::Loop),
                       Clip("Attacking", 0.5f),
                       Clip("Reload", 1.0f),
                       Clip("CrouchReload", 1.0f),
                       Clip("ThrowGrenade", 0.8f),
                       Clip("CrouchIdle", 1.0f, engine::WrapMode::Loop),
                       Clip("CrouchShoot", 0.5f)};
        auto* c = go->AddComponent<Character>();
        c->lives = 1000.0f;
        c->damage = 10.0f;
        c->minAttackDistance = 3.0f;
        SetContent(c, "_useBlood", false);
        SetContent(c, "CROUCH_IDLE", "CrouchIdle");
        SetContent(c, "CROUCH_SHOOT", "CrouchShoot");
        // Links the clip player by hand, since it sits on the child and not on the unit's own
        // object.
        Access::SetAnimation(*c, anim);
        if (ranged) {
            auto* a = go->AddComponent<archer>();
            a->SetEnabled(false);
            Access::SetArcher(*c, a);
        }
        // The side is set before the unit's first frame, because start-up subscribes it to the
        // orders of the side it has then.
        switch (side) {
            case Side::Player:
                // Being listed makes the unit a target for the other sides. Unlisted units can
                // still search and obey orders.
                if (listed) GameModel::AddPlayerTroop(go->transform(), false, true);
                break;
            case Side::Enemy:
                c->SetIsEnemy();
                if (listed) GameModel::AddEnemyTroop(go->transform());
                break;
            case Side::Army:
                c->SetIsArmy();
                if (listed) GameModel::AddArmyTroop(go->transform());
                break;
        }
        return c;
    }

    static engine::AnimationClip Clip(const std::string& name, float length,
                                      engine::WrapMode mode = engine::WrapMode::Once) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.length = length;
        clip.wrapMode = mode;
        return clip;
    }

    static void Frame() { engine::World::Get().Frame(kDt); }
    static void Run(float seconds) {
        // The small margin absorbs rounding in the sum of steps. Run(0.2f) gives frames at 0,
        // 0.05, 0.1 and 0.15; without it, a sum just under 0.2 would add a fifth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt) Frame();
    }
    // Runs frames until `done` holds; the scaled seconds it took, or a negative value after `limit`.
    static float RunUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested before each frame, so one that already holds returns 0 without
        // advancing time.
        for (float t = 0.0f; t <= limit; t += kDt) {
            if (done()) return t;
            Frame();
        }
        return -1.0f;
    }

    // Optional, so that the capture can start at the end of SetUp and stop at the start of
    // TearDown instead of living as long as the fixture.
    std::optional<engine::LogCapture> log;
};

}  // namespace testing
}  // namespace kestrune
