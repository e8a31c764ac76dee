/*
 * Follows the player's colour from the choice to the units that wear it. The first half loads the
 * ColorSelect scene: a press moves the mark and stores the colour at once, but only Next records
 * the choice as made, after which later runs pass straight on to the map. The second half builds a
 * small MaterialsSettings table and bare units, whose UnitColors turns the stored colour or the
 * enemy's index into a material and a sword sprite. The table has to exist before the units paint
 * themselves, and a unit's side has to be set before its first frame.
 */
#include "battle/colours/ColorSelectButton.h"
#include "battle/colours/ColorSelectController.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "tests/view/scenery/SceneryTest.h"
#include "units/looks/MaterialsSettings.h"
#include "units/looks/UnitColors.h"

namespace kestrune::testing {
namespace {

using engine::GameObject;
using engine::Json;

// The scene has to offer buttons Color0 to Color5: Node gives null for a missing one, and the
// helpers below expect an object.
constexpr int kScreenColours = 6;

// Records, just before a scene change clears the old scene, whether the loading cover was showing.
class LoadProbe : public engine::Subsystem {
public:
    engine::Ref<GameObject> cover;
    bool coverShownAtUnload = false;
    int unloads = 0;
    // Runs while the old scene still stands; after the change there would be no cover left to ask.
    void SceneUnloading() override {
        ++unloads;
        coverShownAtUnload = cover && cover->activeSelf();
    }
};

class ColourChoiceTest : public SceneryTest {
protected:
    void LoadScreen() { ASSERT_TRUE(engine::LoadSceneContent("ColorSelect")); }

    static GameObject* Node(const std::string& path) {
        engine::Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Returns all marked colours rather than the first, so comparing with {3} also proves that the
    // old mark has gone.
    static std::vector<int> MarkedColours() {
        std::vector<int> marked;
        for (int i = 0; i < kScreenColours; ++i)
            if (Node("Color" + std::to_string(i) + "/Mark")->activeSelf()) marked.push_back(i);
        return marked;
    }
    static void PressColour(int i) { Node("Color" + std::to_string(i))->GetComponent<engine::Button>()->Press(); }
};

TEST_F(ColourChoiceTest, FirstRunShowsTheScreenAndStoresTheChoice) {
    GameModel::SetPlayerColor(4);  // a colour stored by an earlier visit does not move the mark
    LoadScreen();
    Frames(3);
    EXPECT_EQ(MarkedColours(), std::vector<int>{0});
    EXPECT_FALSE(Node("Loading")->activeSelf());
    EXPECT_FALSE(engine::SceneManager::hasPendingLoad());

    PressColour(3);
    EXPECT_EQ(MarkedColours(), std::vector<int>{3});
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameModel::kPlayerColorKey, -1), 3);
    EXPECT_FALSE(GameModel::IsPlayerColorSet());  // only going on marks the choice as made

    Node("Next")->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(Node("Loading")->activeSelf());
    EXPECT_TRUE(GameModel::IsPlayerColorSet());
    ASSERT_TRUE(engine::SceneManager::hasPendingLoad());
    EXPECT_EQ(engine::SceneManager::TakePendingLoad(), "Map");
}

TEST_F(ColourChoiceTest, LaterRunsPassTheScreenOverAtOnce) {
    GameModel::SetPlayerColorSet(true);
    LoadProbe probe;
    // The probe is a local whose address the world is given, so it is removed again before the
    // test ends. It must be in place before the frame, since the start of the screen and the
    // change to the map both happen in that one frame.
    engine::World::Get().AddSubsystem(&probe);
    LoadScreen();
    probe.cover = Node("Loading");
    Frame();
    engine::World::Get().RemoveSubsystem(&probe);
    EXPECT_EQ(probe.unloads, 1);
    EXPECT_TRUE(probe.coverShownAtUnload);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Map");
}

TEST_F(ColourChoiceTest, EveryOfferedColourHasAMaterialAndASword) {
    LoadScreen();
    Frames(2);
    const MaterialsSettings* table = MaterialsSettings::Instance.get();
    ASSERT_NE(table, nullptr);
    for (int i = 0; i < kScreenColours; ++i) {
        PressColour(i);
        // The colour is read from the controller, since a button's number need not be its colour
        // index; the two size checks stop the test before an index beyond the table is used.
        const int chosen = ColorSelectController::Instance->SelectedColor;
        ASSERT_LT(chosen, static_cast<int>(table->Materials.size()));
        ASSERT_LT(chosen, static_cast<int>(table->LightSaberSprites.size()));
        EXPECT_TRUE(table->Materials[static_cast<std::size_t>(chosen)]) << chosen;
        EXPECT_TRUE(table->LightSaberSprites[static_cast<std::size_t>(chosen)]) << chosen;
    }
    // Leaving out the first letter lets the search match both "Error" and "error".
    EXPECT_FALSE(log->Contains("rror"));
}

class UnitColoursTest : public SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        auto* table = GameObject::Create("MaterialsSettings")->AddComponent<MaterialsSettings>();
        for (int i = 0; i < 4; ++i) {
            // The table is given plain addresses, so each material and sprite lives behind its own
            // unique_ptr: growing the vectors moves the pointers, not the objects.
            materials.push_back(std::make_unique<engine::Material>());
            sprites.push_back(std::make_unique<engine::Sprite>());
            table->Materials.emplace_back(materials.back().get());
            table->LightSaberSprites.emplace_back(sprites.back().get());
        }
    }

    struct Unit {
        UnitColors* colors;
        engine::MeshRenderer* body;
        engine::SpriteRenderer* sword;
    };
    // A unit as a spawner makes it: created, then marked as the enemy's before its first frame.
    Unit SpawnUnit(bool isEnemy) {
        GameObject* root = GameObject::Create("Unit");
        Unit u{};
        u.body = GameObject::Create("Body")->AddComponent<engine::MeshRenderer>();
        u.body->transform()->SetParent(root->transform());
        u.sword = GameObject::Create("Sword")->AddComponent<engine::SpriteRenderer>();
        u.sword->transform()->SetParent(root->transform());
        u.colors = root->AddComponent<UnitColors>();
        TestRefs refs;
        refs.named = {{"body", u.body->gameObject()}, {"sword", u.sword->gameObject()}};
        SetFields(u.colors,
                  {{"_renderers", Json::array({{{"node", "body"}}})},
                   {"_lazerSwordRenderers", Json::array({{{"node", "sword"}}})}},
                  refs);
        u.colors->IsEnemy = isEnemy;
        return u;
    }
    void ExpectPainted(const Unit& u, int index) {
        EXPECT_EQ(u.body->sharedMaterial.get(), materials[static_cast<std::size_t>(index)].get());
        EXPECT_EQ(u.sword->sprite.get(), sprites[static_cast<std::size_t>(index)].get());
    }

    std::vector<std::unique_ptr<engine::Material>> materials;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

TEST_F(UnitColoursTest, EachSidePaintsItselfShortlyAfterItStarts) {
    struct Case {
        const char* name;
        bool isEnemy;
        int stored;  // -1: nothing stored
        int enemyColour;
        int expected;
    };
    // An enemy takes EnemyColorIndex and not the stored choice: with 2 stored and 1 for the enemy
    // it paints 1. A player's unit with nothing stored gets colour 0.
    const Case cases[] = {
        {"player, chosen colour", false, 3, 0, 3},
        {"player, nothing chosen yet", false, -1, 0, 0},
        {"enemy, whatever the player chose", true, 3, 0, 0},
        {"enemy, its own colour", true, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the colour of the case before; otherwise the 3 from the first would still be
        // found in the second, which expects nothing stored.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) GameModel::SetPlayerColor(c.stored);
        GameModel::EnemyColorIndex = c.enemyColour;
        Unit u = SpawnUnit(c.isEnemy);
        Frame(0.005f);
        EXPECT_EQ(u.body->sharedMaterial.get(), nullptr);  // not before 0.01 s
        Frames(2);
        ExpectPainted(u, c.expected);
        engine::Destroy(u.colors->gameObject());
        Frame();
    }
}

TEST_F(UnitColoursTest, ColourChoiceRepaintsEnabledUnitsOnly) {
    auto* controller = GameObject::Create("Screen")->AddComponent<ColorSelectController>();
    Unit player = SpawnUnit(false);
    Unit enemy = SpawnUnit(true);
    Unit resting = SpawnUnit(false);
    Frames(3);
    ExpectPainted(player, 0);

    // A unit switched off misses the choice of 2 and keeps colour 0; switched on again, it follows
    // the next choice and takes 1.
    resting.colors->gameObject()->SetActive(false);
    controller->OnSelectColor(2);
    ExpectPainted(player, 2);
    ExpectPainted(enemy, 0);
    ExpectPainted(resting, 0);
    EXPECT_EQ(GameModel::GetPlayerColor(), 2);

    resting.colors->gameObject()->SetActive(true);
    controller->OnSelectColor(1);
    ExpectPainted(resting, 1);
}

TEST_F(UnitColoursTest, MissingTableOrColourIsReportedAndTheLookKept) {
    // The table holds colours 0 to 3, so 7 is beyond it. The unit's material and sprite were null
    // before, and staying null shows that nothing was painted.
    GameModel::SetPlayerColor(7);
    Unit beyond = SpawnUnit(false);
    Frames(2);
    EXPECT_EQ(beyond.body->sharedMaterial.get(), nullptr);
    EXPECT_EQ(beyond.sword->sprite.get(), nullptr);
    EXPECT_TRUE(log->Contains("UnitColors on 'Unit': MaterialsSettings has no material for colour 7 (4 given)"));
    EXPECT_TRUE(log->Contains("UnitColors on 'Unit': MaterialsSettings has no light-sword sprite for colour 7"));

    engine::Destroy(MaterialsSettings::Instance.get()->gameObject());
    Frame();
    // Colour 1 was valid in the old table, so the only cause left for the unpainted look is the
    // missing table. ApplyColors is called directly because the painting at the start is already
    // over.
    GameModel::SetPlayerColor(1);
    beyond.colors->ApplyColors();
    EXPECT_EQ(beyond.body->sharedMaterial.get(), nullptr);
    EXPECT_TRUE(log->Contains("UnitColors on 'Unit': no MaterialsSettings in the scene"));
}

}  // namespace
}  // namespace kestrune::testing
