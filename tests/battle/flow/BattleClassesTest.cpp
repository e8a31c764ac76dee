// A level-6 battle of the shipped "Game" scene, started as the map starts it
// (the level from the prefs, nothing set by hand): the run report's "classes"
// shows the scenery, the frame-rate meter, the covers, the gold field, the
// ambient sounds and the unit buttons' weapon model at work.
#include <filesystem>
#include <fstream>

#include "FlowFixture.h"

namespace kestrune::testing {
namespace {

TEST(BattleClasses, LevelSixBattleRunsWhatAPlayerMeets) {
    const std::filesystem::path reportPath =
        std::filesystem::temp_directory_path() / ("kestrune_classes_report_" + std::to_string(::getpid()) + ".json");
    engine::app::RunOptions o;
    o.headless = true;
    o.dt = 1.0f / 30.0f;
    o.seconds = 5.0;
    o.scene = "Game";
    o.seed = 6;
    o.prefsMemory = true;
    o.prefs = {{"LEVEL", "6"}};
    o.reportFile = reportPath.string();
    o.contentDir = KESTRUNE_CONTENT_DIR;
    o.registerGameClasses = [] {
        engine::app::RegisterEngineModules();
        RegisterGameClasses();
    };
    ASSERT_EQ(engine::app::Run(o), 0);
    std::ifstream in(reportPath);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    std::filesystem::remove(reportPath);
    GameModel::ResetProcessState();
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "Game");
    const nlohmann::json& classes = report["classes"];
    std::string missing;
    for (const char* name : {"TerrainVisuals", "ObstaclesGenerator", "HUDFPS", "CrouchCover", "GoldField",
                             "PlaySoundsAtInterval", "WeaponContainerUI"})
        if (!classes.contains(name) || classes[name].get<int>() < 1) missing += std::string(" ") + name;
    EXPECT_TRUE(missing.empty()) << "never created in the battle:" << missing << "\nclasses: " << classes.dump();
}

}  // namespace
}  // namespace kestrune::testing
