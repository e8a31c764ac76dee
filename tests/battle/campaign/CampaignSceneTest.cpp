// The campaign battle in the real content: every location's background and castles, and the battle
// scene "Game" without a chosen location from its start to the return to the map.
#include <set>

#include "CampaignFixture.h"
#include "battle/deployment/CharacterManager.h"
#include "battle/deployment/FormationButtonsVisuals.h"
#include "battle/flow/GameController.h"
#include "engine/ui/Image.h"
#include "model/MapModel.h"
#include "units/field/EnemyCastleVisuals.h"
#include "units/field/PlayerCastleVisuals.h"
#include "view/hud/MinimapView.h"

namespace kestrune::testing {
namespace {

// Loads the installed content anew for each test and empties the template store afterwards, so no
// test leans on templates an earlier one left behind.
class CampaignContentTest : public CampaignBase {
protected:
    void SetUp() override {
        CampaignBase::SetUp();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    }
    void TearDown() override {
        CampaignBase::TearDown();
        engine::ResourceStore::Clear();
    }

    // The castle sections of a template, with their tags.
    static std::vector<const Castle*> SectionsOf(const GameObject* root) {
        std::vector<const Castle*> out;
        for (const Castle* c : root->GetComponentsInChildren<Castle>(true)) out.push_back(c);
        return out;
    }
};

TEST_F(CampaignContentTest, EveryLocationHasItsBackgroundAndCastlesBuiltFromSections) {
    // Each set starts with 0, the index the default location uses for all three, so those
    // templates are checked even if no map location names them. Sets drop repeats, so a template
    // shared by several locations is checked once.
    std::set<int> backgrounds{0}, players{0}, enemies{0};
    for (int zone = 0; zone < MapModel::kZoneCount; ++zone)
        for (int i = 0; i < MapModel::GetZoneMaxStars(zone); ++i) {
            const LocationInfo* location = MapModel::GetLocation(zone, i);
            backgrounds.insert(location->BackgroundIndex());
            players.insert(location->PlayerCastleIndex());
            enemies.insert(location->EnemyCastleIndex());
        }

    for (int n : backgrounds)
        EXPECT_NE(engine::ResourceStore::LoadTemplate(Manager::kBackgroundPath + std::to_string(n)), nullptr) << n;

    // Unlike the backgrounds, a missing castle template ends the whole test at its ASSERT, since
    // the lines after it follow the pointer; the trace names the index that failed.
    for (int n : players) {
        SCOPED_TRACE("player castle " + std::to_string(n));
        const GameObject* root = engine::ResourceStore::LoadTemplate(Manager::kPlayerCastlePath + std::to_string(n));
        ASSERT_NE(root, nullptr);
        const auto* visuals = root->GetComponent<PlayerCastleVisuals>();
        ASSERT_NE(visuals, nullptr);
        EXPECT_TRUE(visuals->GatePosPlayer);
        const auto sections = SectionsOf(root);
        EXPECT_GE(sections.size(), 3u);
        for (const Castle* c : sections) {
            EXPECT_EQ(c->gameObject()->tag, Castle::kPlayerCastleTag) << c->gameObject()->name;
            EXPECT_GT(c->lives, 0.0f);
            EXPECT_FALSE(c->victoryOnDestroy());
        }
    }

    for (int n : enemies) {
        SCOPED_TRACE("enemy castle " + std::to_string(n));
        const GameObject* root = engine::ResourceStore::LoadTemplate(Manager::kEnemyCastlePath + std::to_string(n));
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetComponent<EnemyCastleVisuals>(), nullptr);
        // Counts the marked sections: three sections of which one is marked give 0 + 1 + 0 = 1.
        // None or two marked would fail the check after the loop.
        int ending = 0;
        for (const Castle* c : SectionsOf(root)) {
            EXPECT_EQ(c->gameObject()->tag, Castle::kEnemyCastleTag) << c->gameObject()->name;
            EXPECT_GT(c->lives, 0.0f);
            ending += c->victoryOnDestroy() ? 1 : 0;
        }
        EXPECT_EQ(ending, 1) << "one section ends the battle";
    }
}

TEST_F(CampaignContentTest, TheCampaignSettingsGiveAMissionThatCanBeMetInPlay) {
    // Castle sections take no damage in the single-player battle, so a castle objective alone could never
    // be met; the kill and time objectives can.
    const GameObject* root = engine::ResourceStore::LoadTemplate("Game/CampaignBattle");
    ASSERT_NE(root, nullptr);
    const Manager* m = root->GetComponent<Manager>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->destroyCastle);
    EXPECT_TRUE(m->killEnemies >= 1 || m->timeSeconds >= 1);
    // The start panel's opacity falls at this rate, and the game panel comes only once it has
    // gone; at zero the start panel would stay up.
    EXPECT_GT(m->fadespeed, 0.0f);
    EXPECT_TRUE(m->Minimap);
}

// Without a chosen location: the default location's background and castles are built, passive gold
// arrives 30 s in, and the enemy's marked section breaking brings the victory panel 1.4 s later and the
// map 4 s after that.
// The minimap, once switched on, shows both castles and every unit where it stands, from above: the
// player's castle at the left, the enemy's at the right, each side in its colour.
TEST_F(CampaignContentTest, TheMinimapShowsBothCastlesAndBothArmiesFromAbove) {
    GameModel::SetLevel(3);
    engine::SceneManager::LoadScene("Game");
    // LoadScene only queues the change; this call carries it out, so the scene's objects exist
    // before the first frame.
    engine::World::Get().LoadPendingScene();
    Run(0.5f, 1.0f / 60.0f);
    ASSERT_TRUE(Manager::Instance && Manager::Instance->Minimap);
    const auto views = Manager::Instance->Minimap->GetComponentsInChildren<MinimapView>(true);
    ASSERT_EQ(views.size(), 1u) << "the campaign screen's minimap has no view";
    MinimapView* view = views[0];
    EXPECT_FALSE(view->gameObject()->activeInHierarchy()) << "hidden until the player switches it on";

    Manager::Instance->showHideMinimap();
    ASSERT_TRUE(CharacterManager::Instance);
    GameModel::Gold = 1000;
    // SpawnCharacter is given nothing but a cell, so the kind of unit has to be selected before
    // the first call.
    CharacterManager::Instance->OnSelectUnit(1);
    engine::Transform* cells =
        FormationButtonsVisuals::Instance ? FormationButtonsVisuals::Instance->transform() : nullptr;
    ASSERT_NE(cells, nullptr);
    for (int i = 0; i < 3; ++i) CharacterManager::Instance->SpawnCharacter(cells->GetChild(i));
    GameController::Instance->OnBattlePlay();
    // The button records the wish, but the map object follows in the manager's frames and not
    // while the start panel is up. With the first half second this makes 1.5 s, in which that
    // panel has to fade.
    Run(1.0f, 1.0f / 60.0f);
    ASSERT_TRUE(view->gameObject()->activeInHierarchy());

    // One dot is due for each castle section and each unit of both armies: 4 and 3 sections with 3
    // troops and 5 enemies, for instance, would need 15 dots.
    const std::size_t sections = Sections(Castle::kPlayerCastleTag).size() + Sections(Castle::kEnemyCastleTag).size();
    EXPECT_EQ(GameModel::PlayerTroops.size(), 3u);
    EXPECT_GT(GameModel::PlayerTargets.size(), 0u) << "the enemy army is on the field";
    EXPECT_EQ(view->shownDots(), sections + GameModel::PlayerTroops.size() + GameModel::PlayerTargets.size());
    const engine::Vector2 player = view->ViewPoint(GameModel::PlayerTroops[0]->position());
    const engine::Vector2 foe = view->ViewPoint(GameModel::PlayerTargets[0]->transform()->position());
    EXPECT_LT(player.x, foe.x) << "the player's end is at the left";
    // Both points must lie strictly inside the view's height, which runs from 0 to 1.
    for (const engine::Vector2& p : {player, foe}) {
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 1.0f);
    }
    int enemyDots = 0, playerDots = 0;
    // Without true, images on inactive objects are left out. A castle section drawn as an image in
    // the player's colour would push playerDots above the three troops.
    for (const engine::Image* dot : view->GetComponentsInChildren<engine::Image>()) {
        enemyDots += dot->color == view->_enemyColor;
        playerDots += dot->color == view->_playerColor;
    }
    EXPECT_EQ(playerDots, 3);
    EXPECT_GT(enemyDots, 0);
}

TEST_F(CampaignContentTest, DefaultLocationBattleFromStartToTheMap) {
    GameModel::SetLevel(1);
    engine::SceneManager::LoadScene("Game");
    engine::World::Get().LoadPendingScene();
    engine::World::Get().Frame(1.0f / 60.0f);

    ASSERT_EQ(GameModel::LocationInfo, &Manager::DefaultLocation());
    for (const char* root : {"Background0", "EnemyCastle0", "PlayerCastle0"}) EXPECT_EQ(Roots(root).size(), 1u) << root;
    ASSERT_TRUE(PlayerCastleVisuals::Instance);
    ASSERT_TRUE(CharacterManager::Instance) << "the deployment controller takes the passive gold";
    EXPECT_TRUE(log->Contains("GameModel.LocationInfo.BackgroundIndex = 0"));
    EXPECT_FALSE(log->Contains("the battle screen has no object")) << "every screen object is in the scene";
    EXPECT_FALSE(log->Contains("Manager: '")) << "and has its component";
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    GameObject* missionText = GameObject::Find("CampaignBattle/CampaignUI/Mission/Mission text");
    // When the path finds nothing, the live objects are looked through by name, which also reaches
    // hidden ones.
    if (!missionText) {
        for (auto& go : engine::LiveObjects().objects())
            if (go->name == "Mission text") missionText = go.get();
    }
    ASSERT_NE(missionText, nullptr);
    EXPECT_EQ(missionText->GetComponent<engine::Text>()->text, "- Kill 20 enemies. \n- Battle at least 60 seconds.");

    const float playerStart = Manager::Instance->PlayerCastleStrength();
    EXPECT_GT(playerStart, 0.0f);
    EXPECT_GT(Manager::Instance->EnemyCastleStrength(), 0.0f);

    const int startGold = GameModel::Gold;
    // Together with the first frame this ends near 29.82 s, short of the 30 s payment; the next
    // 0.3 s pass it. Later payments are at least 5 s apart, so the gain of 5 to 9 is a single one.
    Run(29.8f, 1.0f / 60.0f);
    EXPECT_EQ(GameModel::Gold, startGold);
    Run(0.3f, 1.0f / 60.0f);
    EXPECT_GE(GameModel::Gold - startGold, 5);
    EXPECT_LE(GameModel::Gold - startGold, 9);
    EXPECT_FALSE(Manager::victory);  // no enemy has died: the kill objective holds the victory back

    Castle* marked = nullptr;
    for (Castle* c : Sections(Castle::kEnemyCastleTag))
        if (c->victoryOnDestroy()) marked = c;
    ASSERT_NE(marked, nullptr);
    // Lives are set by hand because sections take no damage in this battle. The marked section
    // wins even though the mission's 20 kills are not met.
    marked->lives = 0.0f;
    engine::World::Get().Frame(1.0f / 60.0f);
    EXPECT_TRUE(Manager::victory);
    GameObject* victoryPanel = nullptr;
    for (auto& go : engine::LiveObjects().objects())
        if (go->name == "Victory panel") victoryPanel = go.get();
    ASSERT_NE(victoryPanel, nullptr);

    // 1.35 s is just short of the 1.4 s delay and 1.45 s just past it, which pins the panel's time
    // to a tenth of a second.
    Run(1.35f, 1.0f / 60.0f);
    EXPECT_FALSE(victoryPanel->activeSelf());
    Run(0.1f, 1.0f / 60.0f);
    EXPECT_TRUE(victoryPanel->activeSelf());
    EXPECT_TRUE(Manager::DefaultLocation().IsCompleted());

    // The map is due about 5.4 s after the victory, 1.4 + 4: this run ends at 5.35 s, the next at
    // 5.5 s.
    Run(3.9f, 1.0f / 60.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
    Run(0.15f, 1.0f / 60.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Map");
    // The manager goes with its scene, so Instance must read as empty once the map is up.
    EXPECT_FALSE(Manager::Instance);
}

}  // namespace
}  // namespace kestrune::testing
