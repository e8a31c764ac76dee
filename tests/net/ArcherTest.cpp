// The networked archer: when a shot starts and the arrow shows in hand, the launch force, which arrows
// exist on the host, and a client's arrow that is not there.
#include "NetBattleFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace kestrune::nettest {
namespace {

int Arrows() {
    int n = 0;
    for (engine::NetworkIdentity* id : engine::NetworkServer::spawnedObjects()) n += id->gameObject()->name == "Arrow";
    return n;
}

class ArcherOnHost : public HostBattle {
protected:
    void SetUp() override {
        HostBattle::SetUp();
        if (HasFatalFailure()) return;
        Join();
        archerObject = SpawnUnit("Multiplayer/Units/Archer", Vector3(-20, 0, 0), true);
        Frame();
        unit = archerObject->GetComponent<CharacterMultiplayer>();
        archer = archerObject->GetComponent<ArcherMultiplayer>();
        animator = archerObject->GetComponent<engine::Animator>();
        unit->SetEnabled(false);  // the test sets the animation flag itself
        unit->agent()->speed = 0;
    }
    GameObject* archerObject = nullptr;
    CharacterMultiplayer* unit = nullptr;
    ArcherMultiplayer* archer = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(ArcherOnHost, TheShotStartsAtTheEndOfTheDrawAndTheArrowShowsInHandDuringIt) {
    struct Case {
        float normalizedTime;
        bool attacking;
        bool shot;
        bool inHand;
    };
    const Case cases[] = {
        {2.96f, true, true, false},                                 // third loop, fraction 0.96
        {0.95f, true, true, false},                                 // exactly 0.95 starts one and hides the hand arrow
        {0.25f, true, false, false},                                // exactly 0.25: hidden
        {0.26f, true, false, true},   {0.26f, false, false, true},  // shown while not attacking too
        {0.97f, false, false, false},
    };
    for (const Case& c : cases) {
        Run(0.6f);  // any running shot ends
        ASSERT_FALSE(archer->shooting());
        animator->SetBool(CharacterMultiplayer::kAttacking, c.attacking);
        animator->Play("Attacking", 0, c.normalizedTime);
        const int before = Arrows();
        archer->Update();
        EXPECT_EQ(archer->shooting(), c.shot) << c.normalizedTime;
        EXPECT_EQ(Arrows(), before + (c.shot ? 1 : 0)) << c.normalizedTime;
        EXPECT_EQ(archer->animationArrow->activeSelf(), c.inHand) << c.normalizedTime;
    }
}

TEST(ArcherForceTest, TheLaunchForceComesFromTheDistanceAndTheHeight) {
    struct Case {
        float d, h;
        Vector3 force;
    };
    const Case cases[] = {{10, 0, {0, 120, 550}}, {10, 2, {0, 210, 550}}, {27, -1, {0, 279, 1485}}, {0, 0, {0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(ArcherMultiplayer::LaunchForce(c.d, c.h), c.force) << c.d << " " << c.h;
}

TEST_F(ArcherOnHost, TheArrowIsThrownAtTheTargetOrElseAtTheCastlePoint) {
    archerObject->transform()->SetRotation(engine::Quaternion::identity);
    const Vector3 p = archerObject->transform()->position();
    GameObject* foe = SpawnUnit("Multiplayer/Units/Knight", p + Vector3(0, 0, 10), false);
    Frame();
    foe->GetComponent<CharacterMultiplayer>()->SetEnabled(false);
    foe->GetComponent<CharacterMultiplayer>()->agent()->speed = 0;
    for (bool withTarget : {true, false}) {
        Run(0.6f);
        unit->currentTarget = withTarget ? foe->transform() : nullptr;
        unit->castleAttackPosition = p + Vector3(0, 2, 20);
        animator->SetBool(CharacterMultiplayer::kAttacking, true);
        animator->Play("Attacking", 0, 0.96f);
        Frame();  // the shot in Update, its launch after all per-frame work
        EXPECT_FALSE(archer->launchPending());
        ASSERT_TRUE(archer->lastArrow());
        const float d = withTarget ? Vector3::Distance(p, foe->transform()->position())
                                   : Vector3::Distance(p, unit->castleAttackPosition);
        EXPECT_NEAR(archer->targetDistance(), d, 1e-3f) << withTarget;
        Frame();  // one physics step of the plain force: velocity = force × 0.02 / mass (less gravity)
        auto* body = archer->lastArrow()->GetComponent<engine::Rigidbody>();
        const Vector3 force =
            ArcherMultiplayer::LaunchForce(d, (withTarget ? foe->transform()->position().y : p.y + 2) - p.y);
        EXPECT_NEAR(body->velocity().z, force.z * 0.02f / body->mass, 0.2f) << withTarget;
        EXPECT_GT(body->velocity().y, 0.0f) << withTarget;
    }
}

TEST_F(HostBattle, APlayer2ArchersShotMakesAnArrowOnTheHostAndAnotherWithTheClientsCommand) {
    Join();
    GameObject* archerObject = SpawnUnit("Multiplayer/Units/Archer", Vector3(20, 0, 0), false);
    Frame();
    auto* animator = archerObject->GetComponent<engine::Animator>();
    archerObject->GetComponent<CharacterMultiplayer>()->SetEnabled(false);
    const int before = Arrows();
    animator->SetBool(CharacterMultiplayer::kAttacking, true);
    animator->Play("Attacking", 0, 0.96f);
    Frame();
    EXPECT_EQ(Arrows(), before + 1);  // the host's own simulation of the shot
    auto shoot = [](engine::NetworkWriter& w) { w.WriteQuaternion(engine::Quaternion::identity); };
    Command(IdOf(archerObject), ArcherMultiplayer::kCmdShoot, shoot);
    Frame();
    EXPECT_EQ(Arrows(), before + 2);  // and the client's command for it
    const auto assigned = CallsWithId(Sent(), ArcherMultiplayer::kRpcAssignArrow);
    EXPECT_EQ(assigned.size(), 2u);
    // A client that sends shots faster than any archer shoots gets no more arrows.
    Command(IdOf(archerObject), ArcherMultiplayer::kCmdShoot, shoot);
    Frame();
    EXPECT_EQ(Arrows(), before + 2);
    // And a Player 1 archer is not the client's to shoot with.
    GameObject* hostArcher = SpawnUnit("Multiplayer/Units/Archer", Vector3(-20, 0, 0), true);
    Frame();
    engine::LogCapture log;
    Command(IdOf(hostArcher), ArcherMultiplayer::kCmdShoot, shoot);
    Frame();
    EXPECT_TRUE(log.Contains("which this connection has no authority over"));
}

TEST_F(ClientBattle, AnArrowTheClientDoesNotHaveLeavesTheLaunchWaitingForTheNextOne) {
    ArriveAsPlayer2();
    const Bytes state = BlankUnitState();
    SpawnFromHost(30, 2, Vector3(20, 0, 0), 1, {state, {}});
    Frame();
    GameObject* archerObject = engine::NetworkClient::FindLocalObject(30)->gameObject();
    auto* archer = archerObject->GetComponent<ArcherMultiplayer>();
    archerObject->GetComponent<CharacterMultiplayer>()->SetEnabled(false);
    auto* animator = archerObject->GetComponent<engine::Animator>();
    animator->SetBool(CharacterMultiplayer::kAttacking, true);
    animator->Play("Attacking", 0, 0.96f);
    Frame();
    EXPECT_TRUE(archer->shooting());
    EXPECT_EQ(CallsWithId(Sent(), ArcherMultiplayer::kCmdShoot).size(), 1u);
    Rpc(30, ArcherMultiplayer::kRpcAssignArrow, [](engine::NetworkWriter& w) { w.WriteNetworkId(4242); });
    Frame(3);
    EXPECT_FALSE(archer->lastArrow());
    EXPECT_TRUE(archer->launchPending());
    // The host's arrow arrives with its announcement: it is thrown.
    SpawnFromHost(31, 5, Vector3(20.3f, 1.5f, 0.6f), 0, {});
    Rpc(30, ArcherMultiplayer::kRpcAssignArrow, [](engine::NetworkWriter& w) { w.WriteNetworkId(31); });
    Frame();
    EXPECT_EQ(archer->lastArrow(), engine::NetworkClient::FindLocalObject(31)->gameObject());
    EXPECT_FALSE(archer->launchPending());
}

}  // namespace
}  // namespace kestrune::nettest
