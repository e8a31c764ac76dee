// The networked deployment on its peer: placing on the own half, warnings, the bomb, gold, the selection
// mode and box, kills, and what the host checks before it carries out the client's commands.
#include <cmath>
#include <limits>

#include "NetBattleFixture.h"
#include "engine/ui/Text.h"

namespace kestrune::nettest {
namespace {

// Checks deployment from both ends of the connection. The host tests click locally or feed in
// commands as the client would send them, then look at units, gold and the log; the client tests
// click and read what was sent, or feed in calls from the host. Most tests first bring in the
// second player with Join() or ArriveAsPlayer2(), and a Frame() lets queued messages and spawns
// take effect before the result is read.
GameObject* Ground() { return GameObject::Find("Battlefield/Ground"); }

int Count(const char* tag) { return static_cast<int>(GameObject::FindGameObjectsWithTag(tag).size()); }

// An empty reference counts as not shown, so a warning or panel that does not exist gives false
// instead of a null access.
bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

// One click at px on the x axis and its expected outcome. Both flags may be false: at exactly 2
// from the middle the click neither places a unit nor warns.
struct HalfCase {
    float px;
    bool placed;
    bool warning;
};

TEST_F(HostBattle, TheHostPlacesOnItsOwnHalfOnlyAndWarnsJustBeyondIt) {
    Join();
    auto* d = OwnDeployment();
    ASSERT_LT(Own()->transform()->position().x, 0.0f);
    const HalfCase cases[] = {{-2.5f, true, false}, {-1.0f, false, true}, {-2.0f, false, false}, {-30.0f, true, false}};
    for (const HalfCase& c : cases) {
        // Refilled for each case, so any drop below 100 belongs to this click. Two of the four
        // cases place a unit, which gives the count of 2 after the loop.
        d->gold = 100;
        d->deployWarning2->SetActive(false);
        d->ClickSteps(Vector3(c.px, 0, 0), Ground(), false);
        EXPECT_EQ(d->gold < 100, c.placed) << c.px;
        EXPECT_EQ(Shown(d->deployWarning2), c.warning) << c.px;
        EXPECT_FALSE(Shown(d->deployWarning1)) << c.px;
    }
    Frame();
    EXPECT_EQ(Count(CharacterMultiplayer::kPlayer1Unit), 2);
}

TEST_F(ClientBattle, TheClientPlacesOnItsOwnHalfOnlyPaysAtOnceAndWarnsJustBeyondIt) {
    ArriveAsPlayer2();
    auto* d = OwnDeployment();
    const HalfCase cases[] = {{2.5f, true, false}, {1.0f, false, true}, {2.0f, false, false}};
    for (const HalfCase& c : cases) {
        d->gold = 50;
        d->deployWarning1->SetActive(false);
        d->ClickSteps(Vector3(c.px, 0, 0), Ground(), false);
        // The first troop costs 10, so a placed unit leaves 50 - 10 = 40. The check stands before
        // Frame() because the client pays at the click and does not wait for an answer.
        EXPECT_EQ(d->gold, c.placed ? 40.0f : 50.0f) << c.px;  // before the host has spawned anything
        EXPECT_EQ(Shown(d->deployWarning1), c.warning) << c.px;
        Frame();
        // Counts are per case: the second case expects 0 after the first expected 1, so this
        // relies on Sent() not returning earlier calls again.
        EXPECT_EQ(CallsWithId(Sent(), CharacterManagerMultiplayer::kCmdSpawnUnit).size(), c.placed ? 1u : 0u) << c.px;
    }
}

TEST_F(HostBattle, TooLittleGoldShowsTheWarningOnceForTwoSecondsWhateverWasHit) {
    Join();
    auto* d = OwnDeployment();
    d->gold = 5;
    GameObject* notGround = GameObject::Find("Battlefield/Surroundings");
    // The warning is expected although the hit object is not the ground, so the gold check has to
    // come before the check of what was hit.
    d->ClickSteps(Vector3(-10, 0, 0), notGround, false);
    EXPECT_TRUE(Shown(d->goldWarning));
    Run(1.0f);
    d->ClickSteps(Vector3(-10, 0, 0), Ground(), false);  // does not restart it
    // The clock is now 1.0 + 1.1 = 2.1 seconds after the first click. Had the second click
    // restarted the two seconds, the warning would last until 3.0 and still be visible here.
    Run(1.1f);
    EXPECT_FALSE(Shown(d->goldWarning));
    EXPECT_EQ(d->gold, 5.0f + 2 * 2);  // income went on; nothing was placed
    EXPECT_EQ(Count(CharacterMultiplayer::kPlayer1Unit), 0);
    // Over a user-interface element nothing happens at all.
    d->ClickSteps(Vector3(-10, 0, 0), Ground(), true);
    // Gold is 9, still below the price of 10, so the last argument is what keeps the warning away
    // this time.
    EXPECT_FALSE(Shown(d->goldWarning));
}

TEST_F(HostBattle, TheHostsBombKillsPlayer2UnitsWithinExactlyHalfItsRange) {
    Join();
    auto* d = OwnDeployment();
    // BombRange acts as a diameter: a unit dies when its distance from the hit point is at most
    // half of it.
    const float reach = d->BombRange * 0.5f;
    const Vector3 p0(-10, 0, 0);
    GameObject* at = SpawnUnit("Multiplayer/Units/Knight", p0 + Vector3(reach, 0, 0), false);
    GameObject* beyond = SpawnUnit("Multiplayer/Units/Knight", p0 + Vector3(0, 0, reach + 0.05f), false);
    GameObject* own = SpawnUnit("Multiplayer/Units/Knight", p0 + Vector3(1, 0, 0), true);
    Frame();
    // Switched off after the frame that set them up, so the units' own updates do not walk or
    // fight while the bomb is measured.
    for (GameObject* u : {at, beyond, own}) u->GetComponent<CharacterMultiplayer>()->SetEnabled(false);
    // The agents stand on the mesh's surface: measure from where the first one stands.
    const Vector3 p = at->transform()->position() - Vector3(reach, 0, 0);
    // Exact on purpose. Subtracting and measuring again could round the distance to just above the
    // reach, and the test would then no longer check that the edge itself is included.
    ASSERT_EQ(Vector3::Distance(at->transform()->position(), p), reach);
    ASSERT_GT(Vector3::Distance(beyond->transform()->position(), p), reach);
    // The charge is set by hand to skip the wait. placeBomb() then arms the bomb, and the next
    // click on the ground drops it and uses up both the charge and the armed state.
    d->bombCharge = 1;
    d->placeBomb();
    d->ClickSteps(p, Ground(), false);
    EXPECT_EQ(at->GetComponent<CharacterMultiplayer>()->lives, 0.0f);
    EXPECT_GT(beyond->GetComponent<CharacterMultiplayer>()->lives, 0.0f);
    // This unit stands 1 from the middle, well inside the reach, and survives because it belongs
    // to the side that dropped the bomb.
    EXPECT_GT(own->GetComponent<CharacterMultiplayer>()->lives, 0.0f);
    EXPECT_FALSE(d->bombArmed);
    EXPECT_EQ(d->bombCharge, 0.0f);
    EXPECT_TRUE(engine::FindObjectOfType<engine::NetworkIdentity>());
    Frame();
    EXPECT_EQ(CallsWithId(Sent(), 0).size(), 0u);
    bool explosion = false;
    // Searches the server's spawned objects, so an explosion created in the local scene alone
    // would not count.
    for (engine::NetworkIdentity* id : engine::NetworkServer::spawnedObjects())
        explosion = explosion || id->gameObject()->name == "BombExplosion";
    EXPECT_TRUE(explosion);
}

TEST_F(HostBattle, TheClientsBombKillsPlayer1UnitsOnceItCanHaveChargedIt) {
    Join();
    GameObject* near = SpawnUnit("Multiplayer/Units/Knight", Vector3(-10, 0, 2), true);
    GameObject* far = SpawnUnit("Multiplayer/Units/Knight", Vector3(-10, 0, 12), true);
    Frame();
    for (GameObject* u : {near, far}) u->GetComponent<CharacterMultiplayer>()->SetEnabled(false);
    const std::uint32_t clientPlayer = IdOf(Other());
    // Both commands send this same payload, so the time that has passed is what separates the
    // refused bomb from the accepted one.
    auto bomb = [&](engine::NetworkWriter& w) { w.WriteVector3(Vector3(-10, 0, 0)); };
    {
        // The capture has to exist before the command is handled, or the refusal would be logged
        // unseen.
        engine::LogCapture log;
        Command(clientPlayer, CharacterManagerMultiplayer::kCmdSpawnExplosion, bomb);
        Frame();
        EXPECT_TRUE(
            log.Contains("CmdSpawnExplosion from connection 1: that player's bomb cannot be charged yet; ignored"));
        EXPECT_GT(near->GetComponent<CharacterMultiplayer>()->lives, 0.0f);
    }
    // Long enough for the host to accept that the bomb can be charged. The near unit is 2 from the
    // target and dies; the far one is 12 away and lives.
    Run(15.0f);
    Command(clientPlayer, CharacterManagerMultiplayer::kCmdSpawnExplosion, bomb);
    Frame();
    EXPECT_EQ(near->GetComponent<CharacterMultiplayer>()->lives, 0.0f);
    EXPECT_GT(far->GetComponent<CharacterMultiplayer>()->lives, 0.0f);
}

TEST_F(HostBattle, TheHostIgnoresASpawnCommandItCannotTrust) {
    Join();
    const std::uint32_t clientPlayer = IdOf(Other());
    struct Case {
        const char* what;
        Vector3 at;
        int troop;
        const char* line;  // empty: spawned
    };
    // The rows run in order against one host, and the last two depend on it: the first giant, at a
    // price of 35, uses gold that the second would need. The indexes -1 and 4 lie just outside the
    // valid 0 to 3, and x = 1.5 lies inside the strip that ends at 2.
    const Case cases[] = {
        {"troop below the list", Vector3(20, 0, 0), -1, "troop -1 is not in the list of 4; ignored"},
        {"troop beyond the list", Vector3(20, 0, 0), 4, "troop 4 is not in the list of 4; ignored"},
        {"off the field", Vector3(200, 0, 0), 0, "is not on that player's part of the field; ignored"},
        {"high above the field", Vector3(20, 40, 0), 0, "is not on that player's part of the field; ignored"},
        {"the other player's half", Vector3(-20, 0, 0), 0, "is not on that player's part of the field; ignored"},
        {"the neutral strip", Vector3(1.5f, 0, 0), 0, "is not on that player's part of the field; ignored"},
        {"a giant", Vector3(20, 0, 0), 3, ""},
        {"a second giant, beyond that player's gold", Vector3(22, 0, 0), 3, "more gold than that player can have"},
    };
    for (const Case& c : cases) {
        const int before = Count(CharacterMultiplayer::kPlayer2Unit);
        engine::LogCapture log;
        Command(clientPlayer, CharacterManagerMultiplayer::kCmdSpawnUnit, [&](engine::NetworkWriter& w) {
            // Position first, then the troop as a packed integer: the arguments have no names on
            // the wire, so they must be written in the order in which the command reads them.
            w.WriteVector3(c.at);
            w.WritePackedInt32(c.troop);
        });
        Frame(2);
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.what;
            EXPECT_EQ(Count(CharacterMultiplayer::kPlayer2Unit), before) << c.what;
        } else {
            EXPECT_EQ(Count(CharacterMultiplayer::kPlayer2Unit), before + 1) << c.what;
        }
    }
    // A position that is not a number never reaches the body.
    engine::LogCapture log;
    Command(clientPlayer, CharacterManagerMultiplayer::kCmdSpawnUnit, [](engine::NetworkWriter& w) {
        w.WriteVector3(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
        w.WritePackedInt32(0);
    });
    Frame();
    // Two separate fragments, because the object's id stands between them in the message.
    EXPECT_TRUE(log.Contains("CmdSpawnUnit for object"));
    EXPECT_TRUE(log.Contains("a float that is not finite"));
    // The giant wears Player 2's colours and goes for Player 1.
    GameObject* giant = GameObject::FindGameObjectsWithTag(CharacterMultiplayer::kPlayer2Unit).at(0);
    // The giant is the one row above that spawned a unit, so the first object with the tag is that
    // giant.
    auto* unit = giant->GetComponent<CharacterMultiplayer>();
    EXPECT_EQ(unit->attackTag, CharacterMultiplayer::kPlayer1Unit);
    EXPECT_EQ(unit->attackCastleTag, CharacterMultiplayer::kPlayer1Castle);
    EXPECT_EQ(unit->healthBarFill->GetComponent<engine::Image>()->color, engine::Color::blue);
    // The host created the unit, yet it must belong to the client's connection, as the client is
    // the player who ordered it.
    EXPECT_EQ(giant->GetComponent<engine::NetworkIdentity>()->connectionToClient(), client);
}

TEST_F(HostBattle, GoldGrowsToItsCapAndOnlyWithTwoPlayers) {
    auto* d = OwnDeployment();
    d->gold = 10;
    Run(3.0f);
    EXPECT_EQ(d->gold, 10.0f);  // alone: time stands still and so does income
    Join();
    d->addGold = 5;
    // One below the cap with an income of 5 would give maxGold + 4; the sum has to be cut to
    // maxGold.
    d->gold = d->maxGold - 1;
    d->AddGold();
    EXPECT_EQ(d->gold, d->maxGold);
}

TEST_F(HostBattle, SpaceTogglesTheSelectionModeAndLeavingItClearsTheSelection) {
    Join();
    GameObject* knight = SpawnUnit("Multiplayer/Units/Knight", Vector3(-10, 0, 0), true);
    Frame();
    auto* unit = knight->GetComponent<CharacterMultiplayer>();
    engine::InputState::KeyDown("space");
    // Pressed and released before the next frame, so the toggle must react to the press itself and
    // not to a key that is still held.
    engine::InputState::KeyUp("space");
    Frame();
    EXPECT_TRUE(CharacterManagerMultiplayer::selectionMode);
    // Selected by hand, together with the target marker below, so that leaving the mode has
    // something to clear.
    unit->selected = true;
    CharacterManagerMultiplayer::target->SetActive(true);
    engine::InputState::KeyDown("space");
    engine::InputState::KeyUp("space");
    Frame();
    EXPECT_FALSE(CharacterManagerMultiplayer::selectionMode);
    EXPECT_FALSE(unit->selected);
    EXPECT_FALSE(CharacterManagerMultiplayer::target->activeSelf());
}

TEST_F(HostBattle, TheSelectionBoxSelectsTheSameUnitsWhicheverWayItIsDrawn) {
    Join();
    std::vector<GameObject*> units;
    for (float z : {-8.0f, 0.0f, 8.0f})
        units.push_back(SpawnUnit("Multiplayer/Units/Knight", Vector3(-25, 0, z), true));
    Frame();
    for (GameObject* u : units) u->GetComponent<CharacterMultiplayer>()->SetEnabled(false);
    engine::Camera* camera = engine::Camera::main();
    const Vector3 a = camera->WorldToScreenPoint(units[0]->transform()->position());
    const Vector3 b = camera->WorldToScreenPoint(units[1]->transform()->position());
    // A box around the first two, drawn both ways.
    const engine::Vector2 low(std::min(a.x, b.x) - 10, std::min(a.y, b.y) - 10);
    // The margin of 10 pixels keeps both units clear of the box's edges, where rounding could
    // decide. The third unit, at z = 8, must stay outside.
    const engine::Vector2 high(std::max(a.x, b.x) + 10, std::max(a.y, b.y) + 10);
    std::vector<std::vector<bool>> picked;
    for (bool reverse : {false, true}) {
        // Cleared before each pass, or the second pass could pass on the selection left by the
        // first.
        for (GameObject* u : units) u->GetComponent<CharacterMultiplayer>()->selected = false;
        auto* d = OwnDeployment();
        d->dragStart = reverse ? high : low;
        // The reversed pass starts at the high corner and ends at the low one, so the code has to
        // sort the corners itself before it tests a unit against them.
        d->dragEnd = reverse ? low : high;
        // Setting the flag selects nothing yet; the selection happens in the following frame while
        // the flag is on.
        d->drawSelectionBox = true;
        Frame();
        std::vector<bool> s;
        for (GameObject* u : units) s.push_back(u->GetComponent<CharacterMultiplayer>()->selected);
        picked.push_back(s);
        d->drawSelectionBox = false;
    }
    EXPECT_EQ(picked[0], (std::vector<bool>{true, true, false}));
    EXPECT_EQ(picked[1], picked[0]);
}

TEST_F(HostBattle, AKillOfAPlayer2UnitIsCountedAndShownOnTheHost) {
    Join();
    auto* d = OwnDeployment();
    d->CallRpcEnemyUnitKilled(CharacterMultiplayer::kPlayer2Unit, "Knight");
    d->CallRpcEnemyUnitKilled(CharacterMultiplayer::kPlayer1Unit, "Archer");
    // The tag names the side of the unit that died: a Player 2 unit adds to player1kills and a
    // Player 1 unit to player2kills. A tag of neither side changes no counter and shows no notice.
    d->CallRpcEnemyUnitKilled("Untagged", "Giant");
    Frame();
    EXPECT_EQ(d->player1kills, 1);
    EXPECT_EQ(d->player2kills, 1);
    std::vector<std::string> notices;
    for (engine::Transform* t : d->killsList->transform()->children())
        notices.push_back(t->gameObject()->GetComponentInChildren<engine::Text>()->text);
    EXPECT_EQ(notices, std::vector<std::string>{"ENEMY KNIGHT KILLED"});
}

TEST_F(ClientBattle, AKillOfAPlayer2UnitIsCountedButNotShownOnTheClient) {
    ArriveAsPlayer2();
    Rpc(kHostPlayerId, CharacterManagerMultiplayer::kRpcEnemyUnitKilled, [](engine::NetworkWriter& w) {
        w.WriteString(CharacterMultiplayer::kPlayer2Unit);
        w.WriteString("Knight");
    });
    Rpc(kHostPlayerId, CharacterManagerMultiplayer::kRpcEnemyUnitKilled, [](engine::NetworkWriter& w) {
        w.WriteString(CharacterMultiplayer::kPlayer1Unit);
        w.WriteString("Archer");
    });
    Frame();
    // The calls were addressed to the host's player object, so the counters rise on this client's
    // copy of it, while the notices appear in the list of the client's own deployment.
    auto* hostCopy = Other()->GetComponent<CharacterManagerMultiplayer>();
    EXPECT_EQ(hostCopy->player1kills, 1);
    EXPECT_EQ(hostCopy->player2kills, 1);
    std::vector<std::string> notices;
    for (engine::Transform* t : OwnDeployment()->killsList->transform()->children())
        notices.push_back(t->gameObject()->GetComponentInChildren<engine::Text>()->text);
    // For the client the enemy is Player 1, so the archer is the one announced here, whereas the
    // host announces the knight.
    EXPECT_EQ(notices, std::vector<std::string>{"ENEMY ARCHER KILLED"});
}

TEST_F(HostBattle, DeployButtonsShowEachTroopsPriceDamageAndLives) {
    auto* d = OwnDeployment();
    ASSERT_EQ(d->troops.size(), 4u);
    const char* texts[] = {"Price: 10\n Damage: 20\n Lives: 140", "Price: 12\n Damage: 10\n Lives: 70",
                           "Price: 22\n Damage: 26\n Lives: 230", "Price: 35\n Damage: 40\n Lives: 650"};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject* b = d->troops[i].button.get();
        ASSERT_TRUE(b);
        // The name is the troop's index as text, and the click on "2" below finds its button by
        // that name.
        EXPECT_EQ(b->name, std::to_string(i));
        EXPECT_EQ(b->GetComponentInChildren<engine::Text>()->text, texts[i]);
    }
    // A press of button 2 selects troop 2 (once the connection panel is gone).
    Join();
    Run(1.0f);
    ASSERT_TRUE(engine::EventSystem::current()->Click("2"));
    Frame();
    EXPECT_EQ(d->selectedUnit, 2);
}

}  // namespace
}  // namespace kestrune::nettest
