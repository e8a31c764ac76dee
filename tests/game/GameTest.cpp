// The game's start-up: the description the engine works from, and the registration of every folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Game.h"

namespace kestrune {
namespace {

// Saved progress must still be found where every earlier build put it, and still be taken as ours.
TEST(GameDescription, KeepsThePrefsWhereSavedProgressIs) {
    const engine::ApplicationDescription before = engine::Application::description();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> saved = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    engine::Application::Describe(GameDescription());
    const engine::ApplicationDescription& d = engine::Application::description();
    EXPECT_EQ(d.name, "Kestrune");
    EXPECT_EQ(d.prefsApplicationId, 0x4B535450);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(engine::PlayerPrefs::DefaultPath(), "/data/kestrune/prefs.db");
    if (saved)
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    engine::Application::Describe(before);
}

// One class from each folder is known by its content name once the game has registered.
TEST(GameRegistration, EveryFolderRegistersItsClasses) {
    engine::app::RegisterEngineModules();
    RegisterGameClasses();
    for (const char* name : {"Character", "GameSounds", "UnitColors", "GameController", "Manager", "NotificationUI",
                             "CamController", "Mobile", "MapScreenController", "Settings", "HUDFPS"})
        EXPECT_NE(engine::Registry::Find(name), nullptr) << name;
}

}  // namespace
}  // namespace kestrune
