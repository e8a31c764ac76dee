// The networked battle's flow: roles, waiting, the result on both peers, and a player that leaves.
#include "NetBattleFixture.h"
#include "engine/net/NetworkManagerHUD.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "units/field/Castle.h"

namespace kestrune::nettest {
namespace {

// Searches the scene on every call, so a test never holds on to a panel from an earlier frame.
engine::NetworkManagerHUD* StockPanel() { return engine::FindObjectOfType<engine::NetworkManagerHUD>(); }

GameObject* Connection() { return GameManagerMultiplayer::connectionPanel.get(); }

// With one player there is no battle yet: time is stopped and both panels are up, but the host's
// own five castle pieces already carry the Player 1 tag.
TEST_F(HostBattle, AloneTheHostWaitsWithTimeStoppedAndItsCastleMarked) {
    Run(2.0f);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Connection()->activeSelf());
    EXPECT_TRUE(StockPanel()->showGUI);
    EXPECT_EQ(OwnManager()->leftStrengthText->text, "0");  // not updated while alone
    EXPECT_TRUE(OwnDeployment()->host);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer1Castle).size(), 5u);
    // Its own object is turned to face the other side; its flags are red.
    EXPECT_NEAR(Own()->transform()->eulerAngles().y, 180.0f, 1e-3f);
    // The side is decided by the sign of x: flags at negative x must be red, and all others keep
    // the light grey 240/255, which is 0.94117647.
    for (GameObject* flag : GameObject::FindGameObjectsWithTag(GameManagerMultiplayer::kFlagTag)) {
        const engine::Color c = flag->GetComponent<engine::SkinnedMeshRenderer>()->material()->color;
        EXPECT_EQ(c, flag->transform()->position().x < 0 ? engine::Color::red
                                                         : engine::Color(0.94117647f, 0.94117647f, 0.94117647f, 1));
    }
}

// The second player is what starts the battle. Both strengths begin at 2900, and the battle clock
// moves only from then on.
TEST_F(HostBattle, WithTwoPlayersTimeRunsThePanelFadesAndBothCastlesShow) {
    Join();
    Run(1.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Connection()->activeSelf());
    EXPECT_FALSE(StockPanel()->showGUI);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle).size(), 5u);
    auto* m = OwnManager();
    EXPECT_EQ(m->leftStrengthText->text, "2900");
    EXPECT_EQ(m->rightStrengthText->text, "2900");
    EXPECT_GT(m->battleTime, 0.4f);
    // Damage to the other castle shows as its integer part and a bar below full.
    GameObject* piece = GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle).at(0);
    // 2900 - 100.7 leaves 2799.3, which the text shows as 2799.
    piece->GetComponent<Castle>()->lives -= 100.7f;
    Frame();
    EXPECT_EQ(m->rightStrengthText->text, "2799");
    EXPECT_LT(m->rightStrengthBar->fillAmount, 1.0f);
}

// The battle runs with exactly two player objects, so a third stops time just as a missing one
// does.
TEST_F(HostBattle, AThirdPlayerObjectPausesTheBattle) {
    Join();
    Run(1.0f);
    // The object is made directly from the template, without a connection, so what pauses the
    // battle is the object's presence in the scene.
    GameObject* third = engine::Instantiate(engine::ResourceStore::LoadTemplate("Multiplayer/Player"),
                                            Vector3(0, 0, 60), engine::Quaternion::identity);
    Frame(2);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    engine::Destroy(third);
    Frame(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);  // the connection panel faded again: time resumed
}

// p1 and p2 are the remaining strengths of the two castles, where 0 means fallen, and host says
// from whose side the result is seen.
struct ResultCase {
    bool host;
    float p1, p2;
    const char* title;
};

TEST_F(HostBattle, TheResultIsShownOnceAndBothCastlesFallingIsADefeatForBoth) {
    // A peer whose own castle is at 0 has lost, even if the other fell too. With 5 and 0 the host
    // sees VICTORY and the client DEFEAT, and with 5 and 5 nobody has won.
    const ResultCase cases[] = {
        {true, 0, 0, "DEFEAT"}, {false, 0, 0, "DEFEAT"},  {true, 5, 0, "VICTORY"},     {false, 5, 0, "DEFEAT"},
        {true, 0, 5, "DEFEAT"}, {false, 0, 5, "VICTORY"}, {true, 5, 5, "BATTLE OVER"},
    };
    auto* m = OwnManager();
    for (const ResultCase& c : cases) {
        // The flag is static and makes endBattle ignore further calls, as the second call below
        // shows. Without clearing it only the first case would have an effect.
        GameManagerMultiplayer::battleEnded = false;
        OwnDeployment()->host = c.host;
        // Puts the title back so that a result left over from the case before cannot pass for a
        // new one. The last case would otherwise start from VICTORY.
        m->resultTitle->text = "BATTLE OVER";
        m->endBattle(c.p1, c.p2, 61.25f, 3, 2);
        EXPECT_EQ(m->resultTitle->text, c.title) << c.host << c.p1 << c.p2;
        EXPECT_TRUE(m->battleResult->activeSelf());
        // 61.25 lies exactly between 61.2 and 61.3, and the lower one is expected, so a formatter
        // that rounds halves up fails here.
        EXPECT_EQ(m->durationText->text, "61.2s");
        // The two counts are given from the host's point of view, 3 enemies killed and 2 allies
        // lost, so the client shows them swapped.
        EXPECT_EQ(m->killedEnemiesText->text, c.host ? "3" : "2");
        EXPECT_EQ(m->killedAlliesText->text, c.host ? "2" : "3");
        // A second call changes nothing.
        m->endBattle(c.p1 == 0 ? 5.0f : 0.0f, c.p2 == 0 ? 5.0f : 0.0f, 1, 9, 9);
        EXPECT_EQ(m->resultTitle->text, c.title);
        EXPECT_EQ(m->durationText->text, "61.2s");
    }
    const engine::Color defeat{0.9f, 0.2f, 0.2f, 0.95f};
    // Cleared once more, because the last case of the loop left the battle ended.
    GameManagerMultiplayer::battleEnded = false;
    m->endBattle(0, 0, 1, 0, 0);
    EXPECT_EQ(m->battleResult->GetComponent<engine::Image>()->color, defeat);
}

// Only the castle pieces are changed here. The manager has to notice the fall by itself, show the
// result, send it to the client, and stop hosting once the panel has faded in.
TEST_F(HostBattle, TheHostEndsTheBattleWhenACastleFallsThenStopsHosting) {
    Join();
    Run(1.0f);
    for (GameObject* go : GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle))
        go->GetComponent<Castle>()->lives = 0;
    Frame(3);
    EXPECT_TRUE(GameManagerMultiplayer::battleEnded);
    EXPECT_EQ(OwnManager()->resultTitle->text, "VICTORY");
    const auto ends = CallsWithId(Sent(), GameManagerMultiplayer::kRpcEndBattle);
    EXPECT_GE(ends.size(), 1u);                // every frame while it holds; the client shows it once
    Run(1.0f);                                 // the panel fades in (fadespeed 2)...
    EXPECT_EQ(engine::Time::timeScale, 0.0f);  // ...then time stops and hosting ends
    EXPECT_FALSE(engine::NetworkServer::active());
    EXPECT_EQ(OwnManager()->battleResult->GetComponent<engine::CanvasGroup>()->alpha >= 1.0f, true);
}

TEST_F(HostBattle, BothCastlesFallingInOneFrameIsADefeatOnTheHostAndInWhatTheClientIsSent) {
    Join();
    Run(1.0f);
    // Drops the messages recorded so far, so that the first end-of-battle call found below belongs
    // to this ending.
    Sent();
    // Both castles are emptied before the next frame runs, so the manager sees them at 0 together
    // and not one after the other.
    for (const char* tag : {CharacterMultiplayer::kPlayer1Castle, CharacterMultiplayer::kPlayer2Castle})
        for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) go->GetComponent<Castle>()->lives = 0;
    Frame(2);
    EXPECT_EQ(OwnManager()->resultTitle->text, "DEFEAT");
    const auto ends = CallsWithId(Sent(), GameManagerMultiplayer::kRpcEndBattle);
    ASSERT_FALSE(ends.empty());
    engine::NetworkReader r(ends[0].content);
    // The content begins with the call id and the sender's network id. Both have to be read past
    // before the arguments, of which the two castle strengths come first.
    r.ReadPackedInt32();
    r.ReadNetworkId();
    EXPECT_EQ(r.ReadFloat(), 0.0f);  // both totals are 0: a defeat on the client too (the table above)
    EXPECT_EQ(r.ReadFloat(), 0.0f);
}

// Losing the client pauses the battle but does not end it: the server stays active, the clock
// stands still, and a later client continues from the same time.
TEST_F(HostBattle, WhenTheClientLeavesTheHostWaitsAgainAndANewClientResumesTheBattle) {
    Join();
    Run(1.0f);
    const float time = OwnManager()->battleTime;
    hub->Drop(client);
    Frame(2);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Connection()->activeSelf());
    EXPECT_EQ(Connection()->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(StockPanel()->showGUI);
    EXPECT_TRUE(engine::NetworkServer::active());
    Run(2.0f);
    // The clock was read before the connection was dropped, so a little progress is allowed for
    // the frames until time stops.
    EXPECT_NEAR(OwnManager()->battleTime, time, 0.05f);
    Join();
    Run(1.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Connection()->activeSelf());
    // More than the old time plus half a second proves that the clock went on, since a restarted
    // clock could not have kept the earlier time.
    EXPECT_GT(OwnManager()->battleTime, time + 0.5f);
}

// The client sees itself on the left in blue, although it is Player 2. Damage of 400 to a Player 2
// piece therefore shows on the left, as 2500.
TEST_F(ClientBattle, TheClientIsPlayer2AndShowsItsOwnSideOnTheLeft) {
    ArriveAsPlayer2();
    Run(1.0f);
    EXPECT_FALSE(OwnDeployment()->host);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle).size(), 5u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer1Castle).size(), 5u);
    auto* m = OwnManager();
    EXPECT_EQ(m->player1MaxStrength, 2900.0f);  // both divisors come from Player 1's castle
    GameObject* piece = GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Castle).at(0);
    piece->GetComponent<Castle>()->lives -= 400;
    Frame();
    EXPECT_EQ(m->leftStrengthText->text, "2500");
    EXPECT_EQ(m->rightStrengthText->text, "2900");
    EXPECT_EQ(m->leftStrengthBar->color, engine::Color::blue);
    EXPECT_EQ(m->rightStrengthBar->color, engine::Color::red);
    // The main camera sits in the hierarchy of the client's own player object, so the root of its
    // transform must be that object.
    EXPECT_EQ(engine::Camera::main()->transform()->root()->gameObject(), Own());
}

TEST_F(ClientBattle, TheHostsEndOfBattleReachesTheClientsOwnManager) {
    ArriveAsPlayer2();
    Run(1.0f);
    // The call is addressed to the host's player object, but the result must appear in the manager
    // of the client's own one. Player 2's strength is 0, so this side has lost, and the counts 7
    // and 4 are shown swapped.
    Rpc(kHostPlayerId, GameManagerMultiplayer::kRpcEndBattle, [](engine::NetworkWriter& w) {
        w.WriteFloat(1200);
        w.WriteFloat(0);
        w.WriteFloat(80.04f);
        w.WritePackedInt32(7);
        w.WritePackedInt32(4);
    });
    Frame();
    auto* m = OwnManager();
    EXPECT_EQ(m->resultTitle->text, "DEFEAT");
    EXPECT_EQ(m->durationText->text, "80.0s");
    EXPECT_EQ(m->killedEnemiesText->text, "4");
    EXPECT_EQ(m->killedAlliesText->text, "7");
}

TEST_F(ClientBattle, WhenTheHostStopsTheHostsObjectsVanishAndTheResultStaysWhereItWas) {
    ArriveAsPlayer2();
    const Bytes state = BlankUnitState();
    SpawnFromHost(40, 1, Vector3(-20, 0, 0), 0, {state});
    Run(1.0f);
    OwnManager()->endBattle(0, 100, 30, 1, 1);
    // Long enough for the fade to begin but not to finish. The two ASSERT lines below insist on
    // this, because a finished fade would not show that it stops.
    Run(0.2f);  // fading in
    hub->Drop(connection, engine::DisconnectReason::Stopped);
    Frame(2);  // the frame that learns of it still runs at its old time scale
    const float alpha = OwnManager()->battleResult->GetComponent<engine::CanvasGroup>()->alpha;
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    Run(1.0f);
    EXPECT_FALSE(Other());
    EXPECT_FALSE(engine::NetworkClient::FindLocalObject(40));
    EXPECT_TRUE(Own());  // its own player object stays
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    // The fade depends on running time, so with time stopped the panel keeps the alpha it had when
    // the host was lost.
    EXPECT_NEAR(OwnManager()->battleResult->GetComponent<engine::CanvasGroup>()->alpha, alpha, 1e-4f);
    EXPECT_FALSE(Connection()->activeSelf());  // the result stays in front
}

// With no result on screen the connection panel comes forward, unlike in the test above, and the
// manager keeps the reason for the end as readable text.
TEST_F(ClientBattle, WhenTheHostLeavesMidBattleTheClientWaitsWithTheConnectionPanel) {
    ArriveAsPlayer2();
    Run(1.0f);
    hub->Drop(connection, engine::DisconnectReason::Stopped);
    Frame(2);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(Connection()->activeSelf());
    EXPECT_TRUE(StockPanel()->showGUI);
    EXPECT_EQ(manager->lastError(), "The connection to 127.0.0.1:7777 ended: the host stopped");
    EXPECT_TRUE(manager->sessionEnded());
}

// The lives of a player object's castle pieces as the host sends them: piece name, lives.
Bytes CastleState(std::initializer_list<std::pair<int, float>> pieces, bool update) {
    engine::NetworkWriter w;
    // Only an update begins with a mask of changed parts. The state sent with a spawn goes
    // straight to the number of pieces.
    if (update) w.WritePackedUInt32(GameManagerMultiplayer::kCastleBit);
    w.WritePackedUInt32(static_cast<std::uint32_t>(pieces.size()));
    for (auto& [index, lives] : pieces) {
        w.WritePackedInt32(index);
        w.WriteFloat(lives);
    }
    return w.data();
}

float PieceLives(GameObject* player, const char* name) {
    engine::Transform* t = player->transform()->Find(name);
    // -1 stands for a piece that is not there, which keeps it apart from a piece whose lives have
    // reached 0.
    return t ? t->gameObject()->GetComponent<Castle>()->lives : -1.0f;
}

TEST_F(ClientBattle, ACastleShowsTheHostsLivesFromTheSpawnOnAndAPieceTheHostNoLongerHasFalls) {
    // A client that joins late: the host's castle arrives worn down.
    SpawnFromHost(kHostPlayerId, 0, Vector3(-45, 0, 0), 0,
                  {CastleState({{1, 650}, {2, 400}, {3, 500}, {4, 600}, {5, 600}}, false), {}});
    SpawnFromHost(kOwnPlayerId, 0, Vector3(45, 0, 0), 3, {{}, {}});
    Frame(2);
    ASSERT_TRUE(Own() && Other());
    EXPECT_EQ(PieceLives(Other(), "1"), 650.0f);
    EXPECT_EQ(PieceLives(Other(), "2"), 400.0f);
    Run(0.5f);
    // The sum of the pieces sent above: 650 + 400 + 500 + 600 + 600 = 2750.
    EXPECT_EQ(OwnManager()->player1Strength, 2750.0f);
    EXPECT_EQ(OwnManager()->rightStrengthText->text, "2750");
    // An update without piece 2 (broken on the host): it falls here too, and the sums show at once.
    engine::NetworkWriter w;
    w.StartMessage(engine::MsgType::UpdateVars);
    w.WriteNetworkId(kHostPlayerId);
    const Bytes state = CastleState({{1, 600}, {3, 500}, {4, 600}, {5, 550}}, true);
    // Each state is preceded by its length in bytes. The 0 written after this one is the length of
    // the object's second state, which is empty.
    w.WritePackedUInt32(static_cast<std::uint32_t>(state.size()));
    w.WriteBytes(state);
    w.WritePackedUInt32(0);
    w.FinishMessage();
    hub->SendToClient(connection, w.data());
    Frame();
    EXPECT_EQ(PieceLives(Other(), "1"), 600.0f);
    // 600 + 500 + 600 + 550 = 2250. The missing piece counts as nothing at once, even though its
    // object may take longer to disappear.
    EXPECT_EQ(OwnManager()->player1Strength, 2250.0f);
    EXPECT_EQ(OwnManager()->rightStrengthText->text, "2250");
    Run(0.5f);
    EXPECT_FALSE(Other()->transform()->Find("2"));  // broken and gone
}

}  // namespace
}  // namespace kestrune::nettest
