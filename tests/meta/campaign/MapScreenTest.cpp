// The campaign map in the real content: zones, arrows, locks, location buttons, the objectives panels,
// the unlock announcement, the first-mission arrow and the text language.
#include "MapFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "meta/campaign/LocationObjectivesUIOnMapNew.h"
#include "meta/campaign/MapReport.h"
#include "model/LocationInfo.h"
#include "model/MapModel.h"

namespace kestrune::testing {
namespace {

std::string SpriteName(const engine::Image* image) { return image && image->sprite ? image->sprite->name : "<none>"; }

TEST_F(MapTest, AFreshInstallationOpensNorthumbriaWithTheFirstMissionArrowAndTheLevantIsSeenLocked) {
    Load("Map");
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(GameModel::GetLevel(), 1) << "nothing stored reads as 1, a locked zone";
    // With no stars zone 1 is locked, so the level read above is passed over and the map falls
    // back to zone 0.
    EXPECT_EQ(Map()->currentZone, 0);
    EXPECT_EQ(TextOf("MapUI/TopBar/ZoneName"), "Northumbria");
    EXPECT_EQ(TextOf("MapUI/TopBar/Stars/StarsText"), "0/7");
    EXPECT_FALSE(Shown("MapUI/ZoneLocked"));
    EXPECT_TRUE(Location(0)->activeInHierarchy());
    EXPECT_NE(Map()->zoneObject->transform()->Find("Canvas/FirstMissionArrow"), nullptr);
    EXPECT_EQ(log->Count("LOG EVENT: First Launch!"), 1);
    EXPECT_FALSE(GameModel::IsFirstLaunch());

    Press(Node("MapUI/NextZone"));
    EXPECT_TRUE(Shown("Fade")) << "the fade covers the change";
    // Nine frames are enough for the zone swap, which happens behind the fade; the fade itself
    // lasts longer, and the 0.3 s further down see it out.
    Run(0.15f);
    EXPECT_EQ(Map()->currentZone, 1);
    EXPECT_EQ(TextOf("MapUI/TopBar/ZoneName"), "The Levant");
    EXPECT_TRUE(Shown("MapUI/ZoneLocked"));
    EXPECT_EQ(TextOf("MapUI/ZoneLocked/LockedText"), "Get 5 more stars in Northumbria first");
    EXPECT_FALSE(Location(0)->activeInHierarchy()) << "a locked zone's buttons are hidden";
    Run(0.3f);
    EXPECT_FALSE(Shown("Fade"));
}

TEST_F(MapTest, TheMapOpensOnTheStoredZoneWhenOpenElseOnTheHighestOpenZoneBelowIt) {
    struct Case {
        int level;
        int zonesOpened;  // zones whose five stars are won (0: only zone 0 is open)
        int zone;
    };
    // In {3, 1, 1} zone 0's stars open zone 1, so the locked zone 3 falls back to 1. In {5, 0, 0}
    // the level is beyond the last zone and, with no stars, also ends on 0. {0, 3, 0} stays on 0
    // although higher zones are open, because an open stored zone wins.
    for (const Case& c : {Case{1, 0, 0}, Case{3, 0, 0}, Case{5, 0, 0}, Case{3, 1, 1}, Case{2, 2, 2}, Case{7, 3, 3},
                          Case{3, 2, 2}, Case{0, 3, 0}}) {
        SCOPED_TRACE("LEVEL " + std::to_string(c.level) + ", zones opened " + std::to_string(c.zonesOpened));
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        for (int z = 0; z < c.zonesOpened; ++z) {
            Complete(z, 5);
            // Marks the announcement as already made; otherwise loading would announce the zone
            // and overwrite the stored level that is compared below.
            MapModel::SetZoneUnlockNotificationShown(z + 1);
        }
        GameModel::SetLevel(c.level);
        Load("Map");
        EXPECT_EQ(Map()->currentZone, c.zone);
        EXPECT_FALSE(Shown("MapUI/ZoneLocked"));
        EXPECT_EQ(GameModel::GetLevel(), c.level) << "opening elsewhere leaves the stored level alone";
    }
    // The capture spans all the cases; this line comes from {3, 2, 2}.
    EXPECT_TRUE(log->Contains("zone 3 is locked; opening on zone 2"));
}

TEST_F(MapTest, TheRunReportNamesTheZoneShownAndWhetherItIsLocked) {
    Load("Map");
    EXPECT_EQ(MapReport(), (nlohmann::json{{"zone", 0}, {"name", "Northumbria"}, {"locked", false}}));
    // ShowZone changes the zone at once, with no fade to wait for, and shows locked zones too.
    Map()->ShowZone(2);
    EXPECT_EQ(MapReport(), (nlohmann::json{{"zone", 2}, {"name", "Alpha Centauri"}, {"locked", true}}));
}

TEST_F(MapTest, TheZoneArrowsWrapAround) {
    struct Case {
        int level;
        const char* arrow;
        int zone;
    };
    for (const Case& c :
         {Case{3, "NextZone", 0}, Case{0, "PreviousZone", 3}, Case{1, "NextZone", 2}, Case{2, "PreviousZone", 1}}) {
        SCOPED_TRACE(std::string(c.arrow) + " from " + std::to_string(c.level));
        engine::World::Get().Reset();
        // Every zone is open so that the stored level is the starting zone. The four cases then
        // cross both ends, 3 to 0 and 0 to 3, and take one plain step each way.
        OpenEveryZone();
        GameModel::SetLevel(c.level);
        Load("Map");
        Press(Node(std::string("MapUI/") + c.arrow));
        Run(0.2f);
        EXPECT_EQ(Map()->currentZone, c.zone);
        ASSERT_TRUE(Map()->zoneObject);
        EXPECT_EQ(Map()->zoneObject->name, "MapZone" + std::to_string(c.zone));
    }
}

TEST_F(MapTest, TheLockedTextNamesThePreviousZoneAndItsRequirement) {
    // The arguments are the previous zone's name, whether that zone is itself locked, and the
    // stars still missing. One star takes the singular, and a locked previous zone drops the
    // number, so the 5 in the third call does not appear.
    EXPECT_EQ(MapScreenController::LockedText("Northumbria", false, 1), "Get 1 more star in Northumbria first");
    EXPECT_EQ(MapScreenController::LockedText("Northumbria", false, 5), "Get 5 more stars in Northumbria first");
    EXPECT_EQ(MapScreenController::LockedText("Alpha Centauri", true, 5), "Get more stars in Alpha Centauri first");
    // Only the sentence is translated; the zone's name is put in as given.
    UseLanguage("FR");
    EXPECT_EQ(MapScreenController::LockedText("Northumbria", false, 5),
              "Gagnez 5 étoiles de plus en Northumbria d'abord");
}

TEST_F(MapTest, APreviousZoneThatIsLockedItselfAsksForMoreStarsThere) {
    Complete(0, 5);
    GameModel::SetLevel(3);
    engine::PlayerPrefs::SetInt("ZONE_UNLOCKED_NOTIFICATION_SHOWED1", 1);
    Load("Map");
    EXPECT_EQ(Map()->currentZone, 1) << "zone 3 is locked: the map opens on the highest open zone";
    // Zone 0's stars open zone 1 only, so zone 2 is locked as well. The text therefore names zone
    // 2 and gives no number.
    Map()->ShowZone(3);
    EXPECT_EQ(TextOf("MapUI/ZoneLocked/LockedText"), "Get more stars in Alpha Centauri first");
}

TEST_F(MapTest, AStoredLevelOutsideTheZonesShowsTheNearestZone) {
    struct Case {
        int level, zone;
    };
    for (const Case& c : {Case{7, 3}, Case{70, 3}, Case{-2, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.level);
        engine::World::Get().Reset();
        OpenEveryZone();
        // The level is stored as given and pulled into 0 to 3 only for showing: 7 and 70 give 3,
        // -2 gives 0.
        GameModel::SetLevel(c.level);
        Load("Map");
        EXPECT_EQ(Map()->currentZone, c.zone);
        EXPECT_EQ(Map()->zoneObject->name, "MapZone" + std::to_string(c.zone));
        EXPECT_EQ(TextOf("MapUI/TopBar/ZoneName"), MapModel::zoneNames()[static_cast<std::size_t>(c.zone)]);
    }
    EXPECT_TRUE(log->Contains("the stored LEVEL 7 is not a zone; showing zone 3"));
}

TEST_F(MapTest, AWonLocationShowsItsStarAndStillHandsOnItsMissionImage) {
    // One win serves two purposes: it puts the star on location 0 and supplies the one star that
    // location 1 needs.
    Complete(0, 1);
    GameModel::SetLevel(0);
    Load("Map");
    GameObject* won = Location(0);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(SpriteName(won->GetComponent<engine::Image>()), "Sprites/Map/StarFull");
    EXPECT_EQ(SpriteName(Location(1)->GetComponent<engine::Image>()), "Sprites/Map/Mission0_1")
        << "0_1 needs one star: open, not won";
    EXPECT_TRUE(log->Contains("Location0 Button Init _zoneIndex = 0, _locationIndex = 0 isLocked = False"));

    Press(won);
    // The handed-on sprite is held through a base type, so the cast gives null both when none was
    // set and when it is of another kind.
    auto* house = dynamic_cast<engine::Sprite*>(GameModel::EnemyHouseSprite.get());
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->name, "Sprites/Map/Mission0_0") << "the image of content, copied before the star";
    EXPECT_EQ(SpriteName(Node("MapUI/Objectives/View/MissionCard/Details/Icon")->GetComponent<engine::Image>()),
              "Sprites/Map/Mission0_0");
    EXPECT_EQ(TextOf("MapUI/Objectives/View/MissionCard/Details/Title"), "Destroy the Obrisal Dynasty");
    // Destroy the Obrisal Dynasty has 7 + 1 + 3 + 1 + 7 + 1 + 7 = 27 characters, spaces included.
    EXPECT_EQ(log->Count("27"), 1) << "the title's length, as a bare number";
    EXPECT_EQ(Map()->selectedLocation, MapModel::GetLocation(0, 0));
    EXPECT_LT(Map()->SelectCircle->position().x, 100.0f) << "the select circle moved onto the button";
}

TEST_F(MapTest, LongTitlesAreSetSmaller) {
    struct Case {
        const char* title;
        int length, fontSize;
    };
    GameObject* go = GameObject::Create("Card");
    auto* card = go->AddComponent<LocationObjectivesUIOnMapNew>();
    auto* label = GameObject::Create("Title")->AddComponent<engine::Text>();
    card->_objectivesText = label;
    // The size changes between 30 characters (57) and 31 (48). The 24-character title comes last,
    // after a long one, to show that the same card returns to the larger size.
    for (const Case& c :
         {Case{"Obliterate the Daequca Dynasty", 30, 57}, Case{"The Ukhousian Dynasty must fall", 31, 48},
          Case{"The Situs Kingdom must be destroyed", 35, 48}, Case{"Destroy the Phira Empire", 24, 57}}) {
        SCOPED_TRACE(c.title);
        const LocationInfo location("9_9", 0, 0, 0, 0, c.title, 1, false);
        card->SetObjectives(location, nullptr);
        EXPECT_EQ(LocationObjectivesUIOnMapNew::CharacterCount(c.title), c.length);
        EXPECT_EQ(label->fontSize, c.fontSize);
        EXPECT_EQ(label->text, c.title);
    }
}

TEST_F(MapTest, ALockedLocationsButtonIsHiddenWholeAndAnOpenOneShowsItsTitle) {
    GameModel::SetLevel(0);
    Load("Map");
    GameObject* open = Location(0);
    GameObject* locked = Location(1);
    // Location 1 needs one star and none is won. The button object itself is switched off, so its
    // Lock and Title children are not visible whatever their own flags say.
    EXPECT_FALSE(locked->activeSelf());
    for (const char* marker : {"Lock", "Title"})
        EXPECT_FALSE(locked->transform()->Find(marker)->gameObject()->activeInHierarchy()) << marker;
    EXPECT_TRUE(open->transform()->Find("Title")->gameObject()->activeSelf());
    EXPECT_FALSE(open->transform()->Find("Lock")->gameObject()->activeSelf());
}

TEST_F(MapTest, StartingAMissionOfZoneTwoHandsItToTheBattleAndTheNextMapOpensThere) {
    Complete(0, 5);
    Complete(1, 5);
    // Two stars in zone 2 are enough to open its location 2, and they give the 2 of the 2/6 at the
    // end.
    Complete(2, 2);
    for (int z : {1, 2}) MapModel::SetZoneUnlockNotificationShown(z);
    GameModel::SetLevel(2);
    Load("Map");
    Press(Location(2));
    EXPECT_TRUE(Shown("MapUI/Objectives/View"));
    Press(Node("MapUI/Objectives/View/StartButton"));
    EXPECT_EQ(GameModel::GetLevel(), 2);
    EXPECT_EQ(GameModel::MissionIndex, 2);
    ASSERT_NE(GameModel::LocationInfo, nullptr);
    EXPECT_EQ(GameModel::LocationInfo->Key(), "2_2");
    // The battle is loaded after a delay: 57 frames after the press the map is still active, and
    // six more frames are enough to reach Game, which puts the change between 0.95 and 1.05 s.
    Run(0.95f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Map");
    Run(0.1f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Game");
    Load("Map");
    EXPECT_EQ(Map()->currentZone, 2);
    EXPECT_EQ(TextOf("MapUI/TopBar/Stars/StarsText"), "2/6");
}

TEST_F(MapTest, AZoneIsAnnouncedOnceWhenItOpens) {
    Complete(0, 5);
    GameModel::SetLevel(0);
    Load("Map");
    EXPECT_TRUE(Shown("NotificationWindow/Window"));
    EXPECT_EQ(TextOf("NotificationWindow/Window/Panel/Text"), "You unlocked The Levant !");
    // The announcement also moves the stored level from 0 to the new zone, which is what the map
    // then shows.
    EXPECT_EQ(GameModel::GetLevel(), 1);
    EXPECT_EQ(Map()->currentZone, 1);
    EXPECT_TRUE(Node("MapScreenController/UnlockSound")->GetComponent<engine::AudioSource>()->isPlaying());
    Press(Node("NotificationWindow/Window/Panel/OkButton"));
    EXPECT_FALSE(Shown("NotificationWindow/Window"));

    // Clearing the world leaves the prefs alone, so the second load finds the announcement
    // recorded. The log runs over both loads, hence a count of one.
    engine::World::Get().Reset();
    Load("Map");
    EXPECT_FALSE(Shown("NotificationWindow/Window"));
    EXPECT_EQ(log->Count("NotificationWindow: You unlocked The Levant !"), 1);
}

TEST_F(MapTest, ADeviceInAnotherLanguageLoadsTheMapAgainInEnglishAndAnnouncesOnTheSecond) {
    Complete(0, 5);
    GameModel::SetLevel(0);
    UseLanguage("FR");
    Load("Map");
    // The first load asks for the second, which has happened by the end of this extra frame. Were
    // the announcement made on the first map, its once-only record would be used up before the
    // player saw it.
    Frame();
    EXPECT_EQ(log->Count("LOG EVENT: Loaded Map Screen"), 2) << "the map was loaded a second time";
    EXPECT_EQ(services::Localization::Current().CurrentLanguage(), "EN");
    EXPECT_TRUE(Shown("NotificationWindow/Window")) << "the announcement is on the map the player sees";
    EXPECT_EQ(TextOf("NotificationWindow/Window/Panel/Text"), "You unlocked The Levant !");
    EXPECT_EQ(log->Count("NotificationWindow: You unlocked The Levant !"), 1);
}

TEST_F(MapTest, TheFirstMissionArrowGoesWithAPressOrACameraMoveAndStoresBothKeys) {
    enum class Way { Press, Pan, Finished };
    for (Way way : {Way::Press, Way::Pan, Way::Finished}) {
        SCOPED_TRACE(static_cast<int>(way));
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        GameModel::SetLevel(0);
        if (way == Way::Finished) GameModel::SetTutorialFinished(true);
        Load("Map");
        // Looked up afresh at each call, since the arrow goes away during the test and an earlier
        // pointer could dangle.
        auto arrow = [] { return Map()->zoneObject->transform()->Find("Canvas/FirstMissionArrow"); };
        if (way == Way::Finished) {
            EXPECT_EQ(arrow(), nullptr);
            continue;
        }
        ASSERT_NE(arrow(), nullptr);
        if (way == Way::Press) {
            Press(Location(0));
        } else {
            engine::Transform* cam = engine::Camera::main()->transform();
            cam->SetPosition(cam->position() + engine::Vector3(9.0f, 0.0f, 0.0f));
            Frame();
            ASSERT_NE(arrow(), nullptr) << "9 units is not enough";
            // The distance counts from where the camera started, not per frame: 9 leaves the arrow
            // in place, and 2 more make 11, which removes it.
            cam->SetPosition(cam->position() + engine::Vector3(2.0f, 0.0f, 0.0f));
        }
        Frame();
        EXPECT_EQ(arrow(), nullptr);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameModel::kFirstMissionPressedKey, 0), 1);
        EXPECT_TRUE(GameModel::IsTutorialFinished());
    }
}

TEST_F(MapTest, EscapeQuitsTheGameFromTheMap) {
    Load("Map");
    // The key has to be down before the frame that reads it. Quitting only raises a flag here, so
    // the test goes on, and TearDown clears the flag again.
    engine::InputState::KeyDown("escape");
    Frame();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace kestrune::testing
