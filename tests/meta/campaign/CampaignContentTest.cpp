// The campaign's content as the classes need it: texts in every language, the four zone templates with
// a button of each kind for every location, the animators' states, the build list and which scenes
// carry which menu components.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "MapFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "meta/campaign/LocationButton.h"
#include "meta/campaign/LocationButtonNew.h"
#include "meta/campaign/MapZoneButtons.h"
#include "meta/campaign/MapZoneUI.h"
#include "meta/campaign/OutroScene.h"
#include "model/MapModel.h"

namespace kestrune::testing {
namespace {

using Json = nlohmann::json;

// Exceptions are off and comments in the JSON are allowed. A missing or malformed file therefore
// gives a discarded value instead of a throw, and a caller can detect it with is_object().
Json ReadJson(const std::string& rel) {
    std::ifstream in(std::string(KESTRUNE_CONTENT_DIR) + "/" + rel);
    return Json::parse(in, nullptr, false, true);
}

// Every component type in a node tree (placed templates count by their name in "template").
void Types(const Json& node, std::multiset<std::string>& out) {
    // The "template:" prefix keeps template names apart from component types in the same set. A
    // multiset is used so that a component placed twice counts as two.
    if (node.contains("template")) out.insert("template:" + node["template"].get<std::string>());
    for (const Json& c : node.value("components", Json::array())) out.insert(c.value("type", ""));
    for (const Json& child : node.value("children", Json::array())) Types(child, out);
}

// The scene file must have an "objects" array, since operator[] on a const value needs the key to
// exist.
std::multiset<std::string> SceneTypes(const std::string& scene) {
    std::multiset<std::string> out;
    const Json json = ReadJson("scenes/" + scene + ".json");
    for (const Json& root : json["objects"]) Types(root, out);
    return out;
}

using CampaignContent = MapTest;

TEST_F(CampaignContent, EveryKeyTheMenusUseHasATextInEveryLanguage) {
    const char* keys[] = {"UNLOCKED_A",   "GET_MORE_STARS_IN", "GET", "MORE_STAR_IN", "MORE_STARS_IN", "FIRST",
                          "REVIEW_HELLO", "REVIEW_TEXT_GOOGLE"};
    const Json english = ReadJson("texts/EN.json");
    for (const char* language : {"EN", "FR"}) {
        SCOPED_TRACE(language);
        const Json table = ReadJson(std::string("texts/") + language + ".json");
        // A table that could not be read is a discarded value and stops the test here, before its
        // keys are looked up.
        ASSERT_TRUE(table.is_object());
        for (const char* key : keys) EXPECT_TRUE(table.contains(key) && table[key].is_string()) << key;
        // This reaches beyond the eight keys listed above: the French table must have as many
        // entries as the English one.
        EXPECT_EQ(table.size(), english.size()) << "the same keys as English";
    }
}

TEST_F(CampaignContent, EachZoneHasAButtonOfBothKindsForEveryLocationOfTheRegistry) {
    for (int z = 0; z < MapModel::kZoneCount; ++z) {
        SCOPED_TRACE(z);
        // The template is examined as loaded, without placing it in a scene, so these are the
        // values every placed copy starts from.
        const GameObject* zone =
            engine::ResourceStore::LoadTemplate(MapScreenController::kZoneTemplate + std::to_string(z));
        ASSERT_NE(zone, nullptr);
        const auto* ui = zone->GetComponent<MapZoneUI>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->_canvas && ui->_buttons);
        EXPECT_TRUE(ui->_canvas->isWorldSpace());
        const auto* list = zone->GetComponent<MapZoneButtons>();
        ASSERT_NE(list, nullptr);
        const auto buttons = ui->_buttons->GetComponentsInChildren<LocationButton>(true);
        const auto others = ui->_buttons->GetComponentsInChildren<LocationButtonNew>(true);
        // The number of locations is the zone's greatest number of stars, one button for each.
        // These size checks are assertions because the loop below uses one index for all three
        // lists.
        ASSERT_EQ(static_cast<int>(buttons.size()), MapModel::GetZoneMaxStars(z));
        ASSERT_EQ(others.size(), buttons.size());
        ASSERT_EQ(list->_locationButtons.size(), buttons.size());
        // Holds distinct sprite pointers. If two of ten buttons shared an image, the set would end
        // with nine entries and the comparison after the loop would fail.
        std::set<const engine::Sprite*> images;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // The order of the list, the order of the buttons in the tree and the location index
            // must agree, so reordering the nodes in a template breaks this even if no button is
            // lost.
            EXPECT_EQ(list->_locationButtons[i].get(), buttons[i]);
            EXPECT_EQ(buttons[i]->_zoneIndex, z);
            EXPECT_EQ(buttons[i]->_locationIndex, static_cast<int>(i));
            EXPECT_EQ(others[i]->_zoneIndex, z);
            EXPECT_EQ(others[i]->_locationIndex, static_cast<int>(i));
            EXPECT_TRUE(buttons[i]->_starFull);
            EXPECT_TRUE(others[i]->_lockImage && others[i]->_stars);
            // An assertion, because the next line reads through the image.
            ASSERT_TRUE(buttons[i]->_squareImage);
            images.insert(buttons[i]->_squareImage->sprite.get());
            const engine::Transform* title = buttons[i]->transform()->Find("Title/Text");
            ASSERT_NE(title, nullptr);
            // The title stored in the template is compared with the registry's, so renaming a
            // location means updating the template as well.
            EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text,
                      MapModel::GetLocation(z, static_cast<int>(i))->Title());
        }
        EXPECT_EQ(images.size(), buttons.size()) << "each location has its own mission image";
    }
}

TEST_F(CampaignContent, TheAnimatorsHaveTheStatesTheMenusPlay) {
    struct Case {
        const char* asset;
        std::vector<std::string> states;
    };
    // The states are looked up by name in the compiled controller; a result of zero or more is the
    // index of a state that was found.
    for (const Case& c : {Case{"Animators/MapFade", {"FadeInBlack", "FadeBlack"}},
                          Case{"Animators/ObjectivesPanel", {"ObjectivesUIAppear", "ObjectivesUIClose"}}}) {
        auto* controller = engine::ResourceStore::LoadAsset<engine::AnimatorController>(c.asset);
        ASSERT_NE(controller, nullptr) << c.asset;
        for (const std::string& s : c.states) EXPECT_GE(controller->compiled().FindState(s), 0) << c.asset << " " << s;
    }
}

// The map's mission card promises what the battle asks: its objective line names the campaign
// Manager's own kill count and battle time.
const Json* FindNamed(const Json& node, const std::string& name) {
    // Searches depth first, testing a node before its children, and returns the first match or
    // null. The pointer leads into the tree that was passed in, so that tree must outlive it.
    if (node.value("name", "") == name) return &node;
    // A node whose children are absent or not an array is treated as a leaf.
    if (auto children = node.find("children"); children != node.end() && children->is_array())
        for (const Json& child : *children)
            if (const Json* found = FindNamed(child, name)) return found;
    return nullptr;
}

TEST_F(CampaignContent, TheMissionCardNamesTheBattlesOwnObjectives) {
    const Json battle = ReadJson("Game/CampaignBattle.json");
    const Json* manager = nullptr;
    // There is no break, so the last component of type Manager would be the one used if there were
    // several.
    for (const Json& c : battle["components"])
        if (c.value("type", "") == "Manager") manager = &c;
    ASSERT_NE(manager, nullptr);
    // Kept in a named variable because line points into it until the end of the test.
    const Json map = ReadJson("scenes/Map.json");
    const Json* line = nullptr;
    // Once a match is found the remaining roots are skipped, so the first "Objective" in the
    // scene's order counts.
    for (const Json& root : map["objects"])
        if (!line) line = FindNamed(root, "Objective");
    ASSERT_NE(line, nullptr);
    std::string text;
    for (const Json& c : (*line)["components"])
        if (c.value("type", "") == "Text") text = c.value("text", "");
    // The expected text is built from the battle's numbers. With killEnemies 30 and timeSeconds
    // 90, for example, it would be "Kill 30 enemies and hold out 90 seconds", so changing either
    // number without the map's text fails here.
    EXPECT_EQ(text, "Kill " + std::to_string((*manager)["killEnemies"].get<int>()) + " enemies and hold out " +
                        std::to_string((*manager)["timeSeconds"].get<int>()) + " seconds")
        << "regenerate with tools/make_campaign_content.py";
}

TEST_F(CampaignContent, TheBuildStartsWithTheColourChoiceThenTheMapAndHasEveryCampaignScene) {
    const auto& scenes = engine::SceneManager::buildList();
    // Guards the two indexed reads below. Only the first two places are fixed; the other scenes
    // may stand anywhere in the list.
    ASSERT_GE(scenes.size(), 5u);
    EXPECT_EQ(scenes[0], "ColorSelect");
    EXPECT_EQ(scenes[1], "Map");
    for (const char* s : {"Game", "Outro0", "Outro1"}) EXPECT_GE(engine::SceneManager::BuildIndexOf(s), 0) << s;
}

TEST_F(CampaignContent, TheScenesCarryTheirMenuComponents) {
    const auto map = SceneTypes("Map"), game = SceneTypes("Game"), outro0 = SceneTypes("Outro0"),
               outro1 = SceneTypes("Outro1");
    // A count of exactly one rejects a component that was placed twice as well as one that is
    // absent.
    for (const char* type : {"MapScreenController", "PrivacyPolicy", "NotificationWindow", "InterstitialIntegration",
                             "MoreAppsButton", "Review", "LocationObjectivesUIOnMap", "LocationObjectivesUIOnMapNew"})
        EXPECT_EQ(map.count(type), 1u) << "Map: " << type;
    // The names with a prefix are the entries that Types makes for placed templates.
    for (const char* type :
         {"InterstitialIntegration", "GameQuitDialog", "template:Game/Tutorial", "template:Game/EnemyHouse"})
        EXPECT_EQ(game.count(type), 1u) << "Game: " << type;
    EXPECT_EQ(outro0.count("GameQuitDialog"), 1u);
    EXPECT_EQ(outro1.count("GameQuitDialog"), 1u);
    EXPECT_EQ(map.count("GameQuitDialog"), 0u) << "the map quits on the back key itself";
}

TEST_F(CampaignContent, TheFirstOutroLeadsToTheSecondAndTheSecondBackToTheMap) {
    struct Case {
        const char* scene;
        const char* next;
    };
    for (const Case& c : {Case{"Outro0", "Outro1"}, Case{"Outro1", "Map"}}) {
        SCOPED_TRACE(c.scene);
        // Clears the previous scene, so that the search below finds the OutroScene of the scene
        // just loaded.
        engine::World::Get().Reset();
        ASSERT_TRUE(engine::LoadSceneContent(c.scene));
        auto* outro = engine::FindObjectOfType<OutroScene>();
        ASSERT_NE(outro, nullptr);
        EXPECT_EQ(outro->_nextSceneName, c.next);
        EXPECT_TRUE(outro->_fade);
        // With the times the other way round the next scene would load first and the fade would
        // not be seen, which is the second case of the outro test in DialogsTest.
        EXPECT_LT(outro->_startFadeTime, outro->_startNextSceneTime) << "the fade shows before the next scene";
    }
}

}  // namespace
}  // namespace kestrune::testing
