// The shipped game: every component class the game registers is placed by
// content that a scene of the build list reaches (the test field aside) or
// created by the game's code (tests/content/Placement.h).
#include <gtest/gtest.h>

#include <sstream>

#include "Placement.h"
#include "engine/app/App.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "game/Game.h"

namespace kestrune::placement {
namespace {

TEST(ShippedPlacement, EveryGameClassActsInTheGame) {
    engine::app::RegisterEngineModules();
    RegisterGameClasses();
    engine::World::Get().Reset();
    ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));

    Inputs in;
    in.contentDir = KESTRUNE_CONTENT_DIR;
    std::stringstream folders(KESTRUNE_GAME_FOLDERS);
    for (std::string folder; std::getline(folders, folder, ',');)
        in.codeDirs.push_back(std::string(KESTRUNE_SOURCE_DIR) + "/" + folder);
    in.classes = RegisteredClassesIn("kestrune::");
    in.exemptFile = std::string(KESTRUNE_TEST_DIR) + "/unplaceable_classes.txt";
    ASSERT_GT(in.classes.size(), 100u) << "the game's classes are registered";

    const Result r = Check(in);
    EXPECT_TRUE(r.ok()) << Explain(r, "tests/content/unplaceable_classes.txt");
}

}  // namespace
}  // namespace kestrune::placement
