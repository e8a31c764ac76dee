// The battlefield's scenery in the shipped "Game" scene, started by the engine's headless driver as the
// game starts it: the themed ground and its turn, the obstacle layout kept for a replayed level and drawn
// anew for the next one (and kept off the grid and the road band), and ranged units taking cover behind
// the backgrounds' barricades.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <tuple>

#include "FlowFixture.h"
#include "battle/flow/FlowReport.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "model/ResourceSpawner.h"
#include "units/character/Character.h"
#include "units/character/CrouchCover.h"
#include "view/scenery/TerrainVisuals.h"

namespace kestrune::testing {
namespace {

// Calls `each` at the start of every frame of the run.
class Probe : public engine::Subsystem {
public:
    std::function<void()> each;
    void BeginFrame() override {
        if (each) each();
    }
};

// The obstacles standing now: one entry per obstacle, its row and its world position (rounded to the
// millimetre), in a stable order, with the world box of its trigger.
struct Obstacle {
    std::string row;
    int x, y, z;
    engine::Bounds box;
    bool operator<(const Obstacle& o) const { return std::tie(row, x, y, z) < std::tie(o.row, o.x, o.y, o.z); }
    bool operator==(const Obstacle& o) const { return std::tie(row, x, y, z) == std::tie(o.row, o.x, o.y, o.z); }
};

std::vector<Obstacle> Layout() {
    std::vector<Obstacle> out;
    GameObject* generator = GameObject::Find("ObstaclesGenerator");
    if (!generator) return out;
    for (engine::Transform* row : generator->transform()->children())
        for (engine::Transform* item : row->children()) {
            if (item->gameObject()->isPendingDestroy()) continue;
            const Vector3 p = item->position();
            auto* collider = item->gameObject()->GetComponent<engine::Collider>();
            out.push_back({row->gameObject()->name, static_cast<int>(std::lround(p.x * 1000)),
                           static_cast<int>(std::lround(p.y * 1000)), static_cast<int>(std::lround(p.z * 1000)),
                           collider ? collider->bounds() : engine::Bounds{}});
        }
    std::sort(out.begin(), out.end());
    return out;
}

class BattleScenery : public ::testing::Test {
protected:
    void SetUp() override { engine::World::Get().AddSubsystem(&probe, -2000); }
    void TearDown() override {
        engine::World::Get().RemoveSubsystem(&probe);
        GameModel::ResetProcessState();
    }

    // The "Game" scene at `level`, headless at 1/30 s, for `seconds`, with the player's clicks of `script`
    // (a file of tests/battle/flow/scripts, or none).
    int Run(int level, double seconds, const std::string& script = "") {
        engine::app::RunOptions o;
        o.headless = true;
        o.dt = 1.0f / 30.0f;
        o.seconds = seconds;
        o.scene = "Game";
        o.seed = 5;
        o.prefsMemory = true;
        o.prefs = {{"LEVEL", std::to_string(level)}};
        if (!script.empty()) o.inputFile = std::string(KESTRUNE_TEST_DIR) + "/scripts/" + script;
        o.contentDir = KESTRUNE_CONTENT_DIR;
        o.registerGameClasses = [] {
            engine::app::RegisterEngineModules();
            RegisterGameClasses();
        };
        GameController::appStartLogged = false;
        const int code = engine::app::Run(o);
        EXPECT_FALSE(log.Contains("could not be loaded")) << "the battle scene did not load";
        return code;
    }

    Probe probe;
    engine::LogCapture log;
};

TEST_F(BattleScenery, GroundTakesTheCityStyleAndTurnsFromLevelFive) {
    struct Seen {
        bool taken = false;
        float cosTurn = 0, upY = 0, angle = 0;
        engine::Color fog;
        std::string material;
        TerrainTheme theme{};
    };
    for (const int level : {4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Seen seen;
        probe.each = [&seen] {
            if (seen.taken || engine::Time::unscaledTime < 0.5f) return;
            auto* ground = engine::FindObjectOfType<TerrainVisuals>();
            if (!ground) return;
            seen.taken = true;
            // The template lies turned so that its own z axis is up; the turn is about that axis.
            seen.upY = ground->transform()->forward().y;
            seen.cosTurn = Vector3::Dot(ground->transform()->right(), Vector3::right);
            seen.angle = TerrainVisuals::terrainAngle;
            seen.fog = engine::RenderSettings::fogColor;
            engine::Transform* surface = ground->transform()->Find("Surface");
            auto* r = surface ? surface->gameObject()->GetComponent<engine::Renderer>() : nullptr;
            seen.material = r && r->sharedMaterial ? r->sharedMaterial->name : "";
            seen.theme = GameModel::CurrentTheme;
        };
        ASSERT_EQ(Run(level, 1.0), 0);
        ASSERT_TRUE(seen.taken) << "no ground in the battle scene";
        EXPECT_EQ(seen.theme, TerrainTheme::CityZombies);
        EXPECT_EQ(seen.material, "Materials/GroundCityZombies");
        EXPECT_NEAR(seen.fog.r, 0x6B / 255.0f, 1e-3f);
        EXPECT_NEAR(seen.fog.g, 0x6F / 255.0f, 1e-3f);
        EXPECT_NEAR(seen.fog.b, 0x73 / 255.0f, 1e-3f);
        EXPECT_NEAR(seen.upY, 1.0f, 1e-4f) << "the ground left the horizontal";
        if (level < 5) {
            EXPECT_NEAR(seen.cosTurn, 1.0f, 1e-4f) << "turned below level 5";
        } else {
            ASSERT_GT(std::fabs(std::cos(seen.angle * 3.14159265f / 180.0f) - 1.0f), 1e-3f)
                << "the seed drew no turn; pick another";
            EXPECT_NEAR(seen.cosTurn, std::cos(seen.angle * 3.14159265f / 180.0f), 1e-3f);
        }
    }
}

TEST_F(BattleScenery, ReplayedLevelKeepsItsObstaclesAndTheNextLevelGetsNewOnes) {
    std::vector<Obstacle> first, replayed, next;
    int step = 0;
    probe.each = [&] {
        const float t = engine::Time::unscaledTime;
        if (step == 0 && t >= 1.0f) {
            first = Layout();
            engine::SceneManager::LoadScene("Game");  // the same level again, as after a lost battle
            ++step;
        } else if (step == 1 && t >= 2.0f) {
            replayed = Layout();
            GameModel::SetLevel(GameModel::GetLevel() + 1);
            engine::SceneManager::LoadScene("Game");
            ++step;
        } else if (step == 2 && t >= 3.0f) {
            next = Layout();
            ++step;
        }
    };
    ASSERT_EQ(Run(6, 3.2), 0);
    ASSERT_EQ(step, 3);
    ASSERT_GE(log.Count("GameModel.Level = 6"), 2);
    ASSERT_EQ(log.Count("GameModel.Level = 7"), 1);

    // Each kind of row (fences come in several) keeps a fair share after the clean-ups.
    for (const std::string kind : {"RoadItems", "Fences", "Walls"}) {
        const auto count =
            std::count_if(first.begin(), first.end(), [&kind](const Obstacle& o) { return o.row.rfind(kind, 0) == 0; });
        EXPECT_GE(count, 8) << kind << ": the clean-ups left too few";
    }
    EXPECT_EQ(first, replayed) << "the replayed level met other obstacles";
    EXPECT_FALSE(first == next) << "the next level met the same obstacles";
    EXPECT_GT(next.size(), 30u);

    // Nothing on the road band, where units walk, nor on the placement grid's cells (x -558 .. -506,
    // z -10 .. 42; a cell is 3.6 wide).
    for (const auto* layout : {&first, &next})
        for (const Obstacle& o : *layout) {
            const Vector3 lo = o.box.min(), hi = o.box.max();
            SCOPED_TRACE(o.row + " at x " + std::to_string(o.x / 1000.0) + ", z " + std::to_string(o.z / 1000.0));
            EXPECT_TRUE(hi.z <= 1.8f || lo.z >= 23.3f) << "on the road band";
            const bool onGrid = hi.x > -559.8f && lo.x < -504.2f && hi.z > -11.8f && lo.z < 43.8f;
            EXPECT_FALSE(onGrid) << "on the placement grid";
        }
}

TEST_F(BattleScenery, ArchersRunToTheBarricadesAndCrouchThere) {
    // The player's archers on the near cells of the grid, a few knights ahead of them; play is pressed at
    // 1.5 s. Each archer is watched until it crouches next to a cover.
    std::vector<engine::Ref<Character>> archers;
    int crouchedAtCover = 0;
    std::vector<bool> counted;
    probe.each = [&] {
        if (archers.empty() && GameController::Instance && engine::Time::unscaledTime >= 0.5f) {
            auto place = [](UnitType type, Vector3 at) -> Character* {
                const UnitInfo* info = UnitsRegistry::Find(type);
                GameObject* unit =
                    info ? ResourceSpawner::Spawn(info->TemplatePath(), at, engine::Quaternion::Euler({0, 90, 0}))
                         : nullptr;
                if (!unit) return nullptr;
                GameModel::AddPlayerTroop(unit->transform(), info->IsStrong(), info->IsHuman());
                return unit->GetComponent<Character>();
            };
            for (const float z : {-6.0f, -2.0f, 34.0f, 38.0f})
                for (const float x : {-510.0f, -514.0f})
                    if (Character* c = place(UnitType::Archer, Vector3(x, 0, z))) archers.emplace_back(c);
            for (const float z : {6.0f, 10.0f, 14.0f, 18.0f}) place(UnitType::Knight, Vector3(-506.0f, 0, z));
            counted.assign(archers.size(), false);
        }
        for (std::size_t i = 0; i < archers.size(); ++i) {
            Character* c = archers[i].get();
            if (!c || counted[i] || !c->Crouching()) continue;
            for (const auto& cover : GameModel::CrouchCovers) {
                if (!cover) continue;
                if (Vector3::Distance(cover->transform()->position(), c->transform()->position()) < 8.0f) {
                    counted[i] = true;
                    ++crouchedAtCover;
                    break;
                }
            }
        }
    };
    ASSERT_EQ(Run(6, 30.0, "level1_placed.jsonl"), 0);
    ASSERT_EQ(archers.size(), 8u) << "the archers were not set down";
    EXPECT_GE(crouchedAtCover, 2) << "no archer took cover in the shipped battle";
}

}  // namespace
}  // namespace kestrune::testing
