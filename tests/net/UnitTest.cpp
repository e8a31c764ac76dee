// The networked unit: the host's target search, reach at the stopping distance, the siege, death, and
// the archer's move order.
#include "NetBattleFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "units/field/Castle.h"

namespace kestrune::nettest {
namespace {

CharacterMultiplayer* UnitOf(GameObject* go) { return go->GetComponent<CharacterMultiplayer>(); }

// The search is read from its messages: each SetCurrentTarget call the host sends to the joining
// player marks one moment when the unit took a nearer foe.
TEST_F(HostBattle, TheTargetSearchSendsOneCallPerImprovementAndEndsOnTheNearest) {
    Join();
    const Vector3 at(-20, 0, 0);
    // Three foes at 9, 5 and 7, in that order.
    GameObject* foes[] = {SpawnUnit("Multiplayer/Units/Knight", at + Vector3(9, 0, 0), false),
                          SpawnUnit("Multiplayer/Units/Knight", at + Vector3(0, 0, 5), false),
                          SpawnUnit("Multiplayer/Units/Knight", at + Vector3(0, 0, -7), false)};
    Frame();
    // The foes are switched off so that only the unit under test acts.
    for (GameObject* f : foes) UnitOf(f)->SetEnabled(false);
    // Empties what the joining player has been sent so far; the calls read below then come only
    // from the new unit's spawn and search.
    Sent();
    GameObject* unit = SpawnUnit("Multiplayer/Units/Knight", at, true);
    Frame();
    const auto calls = CallsWithId(Sent(), CharacterMultiplayer::kRpcSetCurrentTarget);
    std::vector<std::uint32_t> targets;
    for (const Message& m : calls) {
        engine::NetworkReader r(m.content);
        // A call's content starts with its call id, then the object it is for, then the arguments,
        // so the id is skipped here to reach the two net ids.
        r.ReadPackedInt32();
        EXPECT_EQ(r.ReadNetworkId(), IdOf(unit));
        targets.push_back(r.ReadNetworkId());
    }
    // The foe at 9 is taken first, the one at 5 is nearer and replaces it, and the one at 7 is not
    // nearer than 5, so it causes no call.
    EXPECT_EQ(targets, (std::vector<std::uint32_t>{IdOf(foes[0]), IdOf(foes[1])}));
    EXPECT_EQ(UnitOf(unit)->currentTarget.get(), foes[1]->transform());
    // A unit that has a target keeps it, even when another foe comes nearer.
    foes[2]->transform()->SetPosition(unit->transform()->position() + Vector3(1, 0, 0));
    Frame(2);
    EXPECT_EQ(UnitOf(unit)->currentTarget.get(), foes[1]->transform());
    EXPECT_TRUE(CallsWithId(Sent(), CharacterMultiplayer::kRpcSetCurrentTarget).empty());
}

TEST_F(HostBattle, AFoeExactlyAtTheStoppingDistanceIsHitAndOneAtMinAttackDistanceIsNotChased) {
    Join();
    GameObject* unit = SpawnUnit("Multiplayer/Units/Knight", Vector3(-20, 0, 0), true);
    GameObject* foe = SpawnUnit("Multiplayer/Units/Knight", Vector3(-20, 0, 10), false);
    Frame();
    UnitOf(foe)->SetEnabled(false);
    auto* u = UnitOf(unit);
    const float stopping = u->agent()->stoppingDistance;
    // Chasing: the foe exactly the stopping distance away loses lives.
    u->SetEnabled(false);
    u->destination = 1;
    u->currentTarget = foe->transform();
    // The foe itself still stands about 10 units off; only the stored target position is put at
    // the stopping distance, which tests the boundary itself.
    u->currentTargetPosition = unit->transform()->position() + Vector3(0, 0, stopping);
    const float before = UnitOf(foe)->lives;
    // Called by hand because the unit is switched off: one step runs on the values just set, with
    // no frame in between to change them.
    u->Update();
    EXPECT_LT(UnitOf(foe)->lives, before);
    // Marching (and held in place): a target exactly minAttackDistance away does not make it a chaser.
    u->agent()->speed = 0;
    u->destination = 2;
    foe->transform()->SetPosition(unit->transform()->position() + Vector3(0, 0, u->minAttackDistance));
    Frame();
    // Drops the calls of the set-up, so that a change of destination found below can only come
    // from the steps that follow.
    Sent();
    u->Update();
    Frame();
    EXPECT_TRUE(CallsWithId(Sent(), CharacterMultiplayer::kRpcChangeDestination).empty());
    EXPECT_EQ(u->destination, 2);
}

TEST_F(HostBattle, ABesiegingUnitKeepsAtTheCastleWhenAFoeWalksUp) {
    Join();
    GameObject* piece = nullptr;
    // Several objects can carry the castle tag, so the piece is picked by its name; the assertion
    // below stops the test if there is none.
    for (GameObject* go : GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle))
        if (go->name == "1") piece = go;
    ASSERT_TRUE(piece);
    const Vector3 gate = piece->transform()->position();
    GameObject* unit = SpawnUnit("Multiplayer/Units/Knight", gate + Vector3(-4, 0, 0), true);
    // A second is 60 frames of kDt, enough for the unit to cover the 4 units and begin its siege,
    // which the two assertions confirm before the foe is brought in.
    Run(1.0f);
    auto* u = UnitOf(unit);
    ASSERT_EQ(u->destination, 4);
    ASSERT_EQ(u->closestCastle(), piece->GetComponent<Castle>());
    GameObject* foe = SpawnUnit("Multiplayer/Units/Knight", unit->transform()->position() + Vector3(0, 0, 1.5f), false);
    Frame();
    UnitOf(foe)->SetEnabled(false);
    // Taken once the siege is under way, so the loss measured at the end belongs to the second in
    // which the foe stands 1.5 units away.
    const float lives = piece->GetComponent<Castle>()->lives;
    Run(1.0f);
    EXPECT_EQ(u->destination, 4);
    // The destination alone could stay 4 while the unit did nothing; a loss of more than 15 in
    // that second shows that it goes on hitting the castle.
    EXPECT_LT(piece->GetComponent<Castle>()->lives, lives - 15.0f);
}

// Tries both sides of the limit: a frame at 1.0 must leave the unit in place, and 0.99 must remove
// it.
TEST_F(HostBattle, LivesOfOneKeepAUnitAliveAndBelowOneItDiesOnEveryPeer) {
    Join();
    GameObject* unit = SpawnUnit("Multiplayer/Units/Knight", Vector3(-20, 0, 0), false);
    Frame();
    auto* u = UnitOf(unit);
    u->damage = 0;
    u->lives = 1.0f;
    Frame();
    // The raw pointer cannot tell whether the unit still exists, whereas the Ref turns false once
    // it is destroyed.
    engine::Ref<GameObject> ref(unit);
    ASSERT_TRUE(ref);
    Sent();
    // Held still, the unit dies where it was measured, so the effect's position can be compared
    // with it closely.
    u->agent()->speed = 0;
    const Vector3 where = unit->transform()->position();
    u->lives = 0.99f;
    Frame();
    Frame();
    EXPECT_FALSE(ref);
    GameObject* effect = nullptr;
    // Looked up among the server's spawned objects, which shows that the effect is a networked
    // object and not just a local one.
    for (engine::NetworkIdentity* id : engine::NetworkServer::spawnedObjects())
        if (id->gameObject()->name == "DeathEffect") effect = id->gameObject();
    ASSERT_TRUE(effect);
    EXPECT_LT(Vector3::Distance(effect->transform()->position(), where + Vector3(0, 2, 0)), 0.05f);
    const auto messages = Sent();
    // The kill is reported through the host's own deployment, and the copy goes on the client too.
    EXPECT_EQ(CallsWithId(messages, CharacterManagerMultiplayer::kRpcEnemyUnitKilled).size(), 1u);
    bool destroyed = false;
    for (const Message& m : messages) destroyed = destroyed || m.type == engine::MsgType::ObjectDestroy;
    EXPECT_TRUE(destroyed);
    // The dead unit was spawned for player 2, so the kill counts for player 1, who is the host
    // here.
    EXPECT_EQ(OwnDeployment()->player1kills, 1);
}

TEST_F(HostBattle, AnArchersMoveOrderBringsItToTwoMetresAndResumingRestoresItsReach) {
    Join();
    GameObject* archer = SpawnUnit("Multiplayer/Units/Archer", Vector3(-20, 0, 0), true);
    Frame();
    auto* u = UnitOf(archer);
    const float reach = u->agent()->stoppingDistance;
    // Makes sure the archer starts at its default reach; otherwise the last comparison would not
    // show that the default came back.
    ASSERT_EQ(reach, u->defaultStoppingDistance());
    u->CmdGoToClickedPosition(Vector3(-30, 0, 5));
    EXPECT_EQ(u->agent()->stoppingDistance, 2.0f);
    // The order above changes the distance at once, but this goes out as a client call, so a frame
    // is run before its effect is checked.
    u->CallRpcResumeAgent();
    Frame();
    EXPECT_EQ(u->agent()->stoppingDistance, reach);
    EXPECT_FALSE(u->goingToClickedPos);
}

TEST_F(ClientBattle, ResumingRestoresTheReachOnTheClientToo) {
    ArriveAsPlayer2();
    const Bytes state = BlankUnitState();
    // The test picks net id 20 and uses it again to find the object and to address calls to it.
    // The states go in order, the unit's first and an empty one second.
    SpawnFromHost(20, 2, Vector3(20, 0, 0), 1, {state, {}});
    Frame();
    GameObject* archer = engine::NetworkClient::FindLocalObject(20)->gameObject();
    auto* u = UnitOf(archer);
    const float reach = u->agent()->stoppingDistance;
    // No host runs the move order here, so its shortened distance is set by hand for the resume
    // call to undo.
    u->agent()->stoppingDistance = 2.0f;
    Rpc(20, CharacterMultiplayer::kRpcResumeAgent, nullptr);
    Frame();
    EXPECT_EQ(u->agent()->stoppingDistance, reach);
    // A target that does not exist here leaves the target as it was; a castle index that matches no piece
    // moves the aim point only.
    Rpc(20, CharacterMultiplayer::kRpcSetCurrentTarget, [](engine::NetworkWriter& w) { w.WriteNetworkId(999); });
    // The position and the index travel in one call, and 77 matches no piece: the position must be
    // taken over while closestCastle stays empty.
    Rpc(20, CharacterMultiplayer::kRpcSetClosestCastle, [](engine::NetworkWriter& w) {
        w.WriteVector3(Vector3(-53, 0, 3));
        w.WritePackedInt32(77);
    });
    Frame();
    // No object with id 999 was spawned here, and the unit had no target before, so it must still
    // have none.
    EXPECT_FALSE(u->currentTarget);
    EXPECT_EQ(u->castleAttackPosition, Vector3(-53, 0, 3));
    EXPECT_FALSE(u->closestCastle());
}

}  // namespace
}  // namespace kestrune::nettest
