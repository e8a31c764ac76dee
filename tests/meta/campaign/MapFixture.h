/*
 * Gives each test a fresh game in miniature: SetUp clears the process-wide state, installs the
 * content and swaps the outside services for doubles, and TearDown undoes it. A test first stores
 * its progress in the prefs, then calls Load, then presses buttons and steps frames by hand, and
 * reads the result back through object paths. Progress has to be stored before Load, since the map
 * has chosen its zone by the end of its first frame. The service registries own the doubles; the
 * fixture keeps plain pointers to them for inspection.
 */
#pragma once
// The campaign menus' fixture: a clean world, in-memory prefs, every class registered, the real content
// installed (scenes load through the scene manager as in a run), the services reset with English texts,
// a recording browser, scripted alerts and scripted advert networks, and a capture of the log.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Adverts.h"
#include "engine/services/Analytics.h"
#include "engine/services/Browser.h"
#include "engine/services/Dialogs.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "meta/campaign/MapScreenController.h"
#include "meta/services/InterstitialIntegration.h"
#include "meta/services/MoreAppsButton.h"
#include "model/EventLogger.h"
#include "model/GameModel.h"
#include "model/UnitsRegistry.h"

namespace kestrune::testing {

using engine::GameObject;
namespace services = engine::services;

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
        GameModel::ResetProcessState();
        UnitsRegistry::ResetForTests();
        EventLogger::ResetForTests();
        InterstitialIntegration::ResetForTests();
        MoreAppsButton::_levelLoadCounter = 0;
        engine::Time::timeScale = 1.0f;
        engine::Random::InitState(5);
        engine::Application::ResetQuit();
        // The capture starts before the first assertion that can end SetUp early: TearDown still
        // runs then, and dereferences the log to print it.
        log.emplace();
        ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
        // Comes before the texts and doubles below are installed, so that the reset cannot take
        // them away again.
        services::ResetServices();
        UseLanguage("EN");
        browser = new services::RecordingBrowser();
        // Ownership passes to the registry here, so the raw pointer kept in the fixture must not
        // be deleted and is good only until the services are reset.
        services::Browser::Install(std::unique_ptr<services::Browser>(browser));
        dialogs = new services::ScriptedDialogs();
        services::Dialogs::Install(std::unique_ptr<services::Dialogs>(dialogs));
        for (const char* n : {InterstitialIntegration::kAdService, InterstitialIntegration::kAppLovin,
                              InterstitialIntegration::kChartboost}) {
            networks.push_back(new services::ScriptedAdNetwork(n));
            services::AdNetworks::Install(n, std::unique_ptr<services::AdNetwork>(networks.back()));
        }
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : log->lines()) std::cerr << "  log: " << line << "\n";
        engine::World::Get().Reset();
        engine::SceneManager::ResetState();
        services::ResetServices();
        engine::ResourceStore::Clear();
        GameModel::ResetProcessState();
        InterstitialIntegration::ResetForTests();
        engine::Time::timeScale = 1.0f;
        engine::Application::ResetQuit();
        engine::PlayerPrefs::Close();
        log.reset();
    }

    // The content's texts, starting in `systemLanguage` as on a device set to it.
    static void UseLanguage(const std::string& systemLanguage) {
        services::Localization::Install(
            services::TableLocalization::FromFolder(std::string(KESTRUNE_CONTENT_DIR) + "/texts", systemLanguage));
    }

    // Loads a scene of the build and runs its first frame.
    static void Load(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        engine::World::Get().LoadPendingScene();
        Frame();
    }
    static void Frame(float dt = 1.0f / 60.0f) { engine::World::Get().Frame(dt); }
    static void Run(float seconds, float dt = 1.0f / 60.0f) {
        // Steps whole frames, none for zero seconds. The small tolerance absorbs the rounding of
        // the summed float: Run(0.15f) at 1/60 makes nine frames, and without it a sum landing
        // just under 0.15 would add a tenth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
    }

    static MapScreenController* Map() { return MapScreenController::Instance.get(); }
    // A live object by path from a root ("MapUI/ZoneLocked"), active or not.
    static GameObject* Node(const std::string& path) {
        const std::size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (auto& go : engine::LiveObjects().objects()) {
            // Only roots match, and a root already marked for destruction is passed over, so a
            // path does not lead into an object on its way out. When several roots share the name,
            // the search goes on until one has the child.
            if (!go || go->name != root || go->transform()->parent() || go->isPendingDestroy()) continue;
            if (slash == std::string::npos) return go.get();
            if (engine::Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
    static std::string TextOf(const std::string& path) {
        GameObject* go = Node(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        // A missing object or component gives a marker with the path in it, so a failed comparison
        // names what was not found instead of crashing.
        return t ? t->text : "<no text at " + path + ">";
    }
    static bool Shown(const std::string& path) {
        GameObject* go = Node(path);
        // A missing object and a hidden one both give false; use Node where the difference
        // matters.
        return go && go->activeInHierarchy();
    }
    // The location button `i` of the zone shown.
    static GameObject* Location(int i) {
        return Map() && Map()->zoneObject
                   ? [&]() -> GameObject* {
                         engine::Transform* t =
                             Map()->zoneObject->transform()->Find("Canvas/Buttons/Location" + std::to_string(i));
                         return t ? t->gameObject() : nullptr;
                     }()
                   : nullptr;
    }
    static void Press(GameObject* go) {
        // A fatal assertion leaves only this function: the test that called Press carries on after
        // the failure.
        ASSERT_NE(go, nullptr);
        go->GetComponent<engine::Button>()->Press();
    }
    // Stores `count` won locations of `zone`, from its first.
    static void Complete(int zone, int count) {
        // Complete(0, 5) writes 0_0COMPLETE to 0_4COMPLETE. Keys stored earlier stay, so a smaller
        // count does not take stars back.
        for (int i = 0; i < count; ++i)
            engine::PlayerPrefs::SetInt(std::to_string(zone) + "_" + std::to_string(i) + "COMPLETE", 1);
    }
    // Five stars in each of zones 0-2, their announcements already made: every zone is open.
    static void OpenEveryZone() {
        for (int z = 0; z < 3; ++z) {
            Complete(z, 5);
            // The key carries the number of the zone being opened, one above the zone whose stars
            // were won. Without it the next Load would announce a zone and move the stored level
            // to it.
            engine::PlayerPrefs::SetInt("ZONE_UNLOCKED_NOTIFICATION_SHOWED" + std::to_string(z + 1), 1);
        }
    }
    services::ScriptedAdNetwork* Network(const char* name) {
        for (auto* n : networks)
            if (&services::AdNetworks::Get(name) == n) return n;
        return nullptr;
    }

    services::RecordingBrowser* browser = nullptr;
    services::ScriptedDialogs* dialogs = nullptr;
    std::vector<services::ScriptedAdNetwork*> networks;
    std::optional<engine::LogCapture> log;
};

}  // namespace kestrune::testing
