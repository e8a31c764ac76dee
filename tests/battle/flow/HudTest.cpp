// The battle HUD's panel switching, the victory stars and the clip buttons of the debugging aid.
#include <algorithm>
#include <cstdio>
#include <map>

#include "FlowFixture.h"
#include "battle/flow/VictoryStars.h"
#include "battle/flow/buttons.h"
#include "engine/anim/Animation.h"
#include "engine/content/ResourceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"

namespace kestrune::testing {
namespace {

// Builds the HUD by hand, without scene content: seven named panels under one root, with the
// GameUI fields pointed at them. SetUp runs no frame, so a test that needs the component's
// first-frame work has to run World::Frame itself, after setting whatever that frame reads.
class Hud : public FlowBase {
protected:
    void SetUp() override {
        FlowBase::SetUp();
        root = GameObject::Create("HUD");
        for (const char* name : {"Deploy", "Battle", "Pause", "Victory", "Lost", "Overlay", "Temp"}) {
            GameObject* p = GameObject::Create(name);
            p->transform()->SetParent(root->transform());
            panels[name] = p;
        }
        ui = root->AddComponent<GameUI>();
        ui->_gameUI = panels["Deploy"];
        ui->_battleUI = panels["Battle"];
        ui->_pauseUI = panels["Pause"];
        ui->_victoryUI = panels["Victory"];
        ui->_youLostUI = panels["Lost"];
        ui->_blackLoadingOverlay = panels["Overlay"];
        ui->_blackLoadingTemp = panels["Temp"];
    }
    // One digit per panel, '1' for switched on, in the fixed order deploy, battle, pause, victory,
    // lost; "01010" means battle and victory. The overlay and the temp cover are left out, so
    // tests check those two directly.
    std::string Shown() {
        std::string s;
        for (const char* name : {"Deploy", "Battle", "Pause", "Victory", "Lost"})
            s += panels[name]->activeSelf() ? '1' : '0';
        return s;
    }

    GameObject* root = nullptr;
    GameUI* ui = nullptr;
    std::map<std::string, GameObject*> panels;
};

TEST_F(Hud, FirstFrameShowsTheOverlayHidesTheTempCoverAndNamesTheLevel) {
    // Switched off beforehand, so finding the overlay on afterwards shows that the frame itself
    // turned it on.
    panels["Overlay"]->SetActive(false);
    auto* level = GameObject::Create("Level")->AddComponent<engine::Text>();
    ui->_levelText = level;
    GameModel::SetLevel(14);
    // The label and the level must both be in place by now, because this frame writes the text.
    engine::World::Get().Frame(0.02f);
    EXPECT_TRUE(panels["Overlay"]->activeSelf());
    EXPECT_FALSE(panels["Temp"]->activeSelf());
    EXPECT_EQ(level->text, "Level 14");
    EXPECT_EQ(GameUI::Instance.get(), ui);
}

TEST_F(Hud, PanelCallsLeaveOnlyTheirPanelAmongTheThreeAndNeverHideTheEndPanels) {
    // A call sequence and the panels shown after it (deploy, battle, pause, victory, lost).
    const std::vector<std::pair<std::vector<void (GameUI::*)()>, std::string>> cases = {
        {{&GameUI::SetBattleUI}, "01000"},
        {{&GameUI::SetPausedUI, &GameUI::SetBattleUI}, "01000"},
        {{&GameUI::SetBattleUI, &GameUI::SetPausedUI}, "00100"},
        {{&GameUI::SetVictoryUI, &GameUI::SetBattleUI}, "01010"},
        {{&GameUI::SetYouLostUI}, "00001"},
        {{&GameUI::HideAllPanels}, "00000"},
    };
    for (const auto& [calls, shown] : cases) {
        // Every case starts from "10000", so no panel state leaks from the case before. For
        // SetVictoryUI followed by SetBattleUI, the second call swaps deploy for battle but leaves
        // victory on, which gives "01010".
        for (const char* p : {"Deploy", "Battle", "Pause", "Victory", "Lost"}) panels[p]->SetActive(false);
        panels["Deploy"]->SetActive(true);
        // Through a local: GCC's sanitizer misreads the fixture's address in `(ui->*call)()` (a false
        // "misaligned address" report).
        GameUI* target = ui;
        for (auto call : calls) (target->*call)();
        EXPECT_EQ(Shown(), shown);
    }
    ui->SetBlackLoadingTemp();
    ui->SetBlackOverlay();
    EXPECT_TRUE(panels["Temp"]->activeSelf());
    EXPECT_TRUE(panels["Overlay"]->activeSelf());
}

TEST_F(Hud, GoldTextIsTenTimesTheGoldAndUnsetLabelsAreSkipped) {
    ui->UpdateGold();  // no label yet: nothing to write
    auto* gold = GameObject::Create("Gold")->AddComponent<engine::Text>();
    ui->_goldText = gold;
    // Zero must read "0" and not "00", so the text has to be the product and not the number with a
    // zero appended. A negative amount keeps its sign: -4 gives "-40", with no clamping.
    for (auto [g, text] : std::vector<std::pair<int, std::string>>{{37, "370"}, {0, "0"}, {-4, "-40"}}) {
        GameModel::Gold = g;
        ui->UpdateGold();
        EXPECT_EQ(gold->text, text);
    }
}

TEST_F(FlowBase, VictoryStarsShowOneToAllEachCountEquallyOften) {
    std::map<int, int> counts;
    // With 3000 trials each count is expected about 1000 times, and the tolerance of 0.04 accepts
    // roughly 880 to 1120. The random generator is seeded once, in SetUp; seeding it inside the
    // loop would repeat the same draw in each trial.
    const int trials = 3000;
    for (int t = 0; t < trials; ++t) {
        engine::World::Get().Reset();
        auto* stars = GameObject::Create("Stars")->AddComponent<VictoryStars>();
        std::vector<GameObject*> objs;
        for (int i = 0; i < 3; ++i) {
            objs.push_back(GameObject::Create("Star"));
            // Only the last star starts switched on, so a result of one star requires the
            // component to turn the first on and the third off.
            objs.back()->SetActive(i == 2);  // whatever content left shown
            stars->_stars.emplace_back(objs.back());
        }
        engine::World::Get().Frame(0.02f);
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            if (objs[static_cast<std::size_t>(i)]->activeSelf()) {
                // Holds only if all earlier stars are on too: with the first and third lit, shown
                // is 1 when i is 2, and the check fails.
                EXPECT_EQ(shown, i) << "stars are shown from the first on";
                ++shown;
            }
        }
        ++counts[shown];
    }
    EXPECT_EQ(counts.count(0), 0u);
    for (int n = 1; n <= 3; ++n) EXPECT_NEAR(counts[n] / double(trials), 1.0 / 3.0, 0.04) << n << " stars";
}

TEST_F(FlowBase, ClipButtonsComeInRowsOfTenOnlyForClipsThatExist) {
    GameObject* model = GameObject::Create("Model");
    GameObject* body = GameObject::Create("Body");
    // The animation sits on a child while `go` names the parent, so the buttons have to search
    // below the object they are given.
    body->transform()->SetParent(model->transform());
    auto* anim = body->AddComponent<engine::Animation>();
    // Nothing plays by itself, so the clip found playing at the end was started by the click.
    anim->playAutomatically = false;
    for (int i = 0; i < 12; ++i) {
        engine::AnimationClip clip;
        clip.name = "Clip" + std::to_string(i);
        clip.length = 1.0f;
        anim->clips.push_back(clip);
    }
    auto* b = GameObject::Create("Buttons")->AddComponent<buttons>();
    b->go = model;
    engine::World::Get().Frame(0.02f);
    ASSERT_EQ(b->animationNames.size(), 12u);
    EXPECT_EQ(b->animationCount, 18);

    std::vector<engine::GUIItem> drawn;
    for (const engine::GUIItem& item : engine::GUI::items())
        if (item.kind == engine::GUIItem::Kind::Button) drawn.push_back(item);
    ASSERT_EQ(drawn.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const engine::Rect r = drawn[static_cast<std::size_t>(i)].rect;
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].text, "Clip" + std::to_string(i));
        // Buttons are 100 wide with a gap of 10, and the eleventh starts a new row 100 lower.
        // Clip9 is at x 1010, y 20; Clip10 at x 20, y 120; Clip11 at x 130, y 120.
        EXPECT_FLOAT_EQ(r.x, 20.0f + 110.0f * static_cast<float>(i < 10 ? i : i - 10));
        EXPECT_FLOAT_EQ(r.y, i < 10 ? 20.0f : 120.0f);
        EXPECT_FLOAT_EQ(r.width, 100.0f);
        EXPECT_FLOAT_EQ(r.height, 60.0f);
    }

    ASSERT_TRUE(engine::EventSystem::current()->Click("Clip11"));
    // The click's effect is checked only after one more frame has run.
    engine::World::Get().Frame(0.02f);
    EXPECT_TRUE(anim->IsPlaying("Clip11"));
    EXPECT_EQ(anim->GetState("Clip11")->wrapMode, engine::WrapMode::Loop);
}

TEST_F(FlowBase, ClipButtonsWithoutAModelLogAndDrawNothing) {
    auto* b = GameObject::Create("Buttons")->AddComponent<buttons>();
    engine::World::Get().Frame(0.02f);
    EXPECT_TRUE(log->Contains("'go' is not set"));
    EXPECT_TRUE(b->animationNames.empty());
    // A second frame shows that the missing model still leads to no buttons once the first frame's
    // message is out.
    engine::World::Get().Frame(0.02f);
    EXPECT_TRUE(engine::GUI::items().empty());
}

// The clip viewer scene of the build offers the knight's clips and plays the one pressed, and nothing in
// it complains of the battle it lacks.
TEST_F(FlowBase, TheClipViewerSceneLoopsTheKnightsClipThatIsPressed) {
    int errors = 0;
    // The sink counts errors and still prints each line, so a failing count can be traced in the
    // test's output.
    engine::Debug::Sink previous = engine::Debug::SetSink([&errors](engine::LogType type, std::string_view line) {
        if (type == engine::LogType::Error) ++errors;
        // A string_view need not end in a null character, so the length is passed along.
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    });
    // Puts the former sink back on every way out, including the early return of a failed ASSERT.
    // The lambda refers to the local `errors`, so leaving it installed after the test would let
    // later log lines write to a dead variable.
    struct Restore {
        engine::Debug::Sink& sink;
        ~Restore() { engine::Debug::SetSink(sink); }
    } restore{previous};
    ASSERT_TRUE(engine::InstallContent(KESTRUNE_CONTENT_DIR));
    engine::SceneManager::LoadScene("ClipViewer");
    // Carries out the load requested above at once, so the scene's name can be checked before any
    // frame runs. FlowBase installs no loader of its own, whereas the one in FlowTest would merely
    // record the name.
    engine::World::Get().LoadPendingScene();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "ClipViewer") << "the scene does not load";
    engine::World::Get().Frame(0.02f);
    GameObject* knight = GameObject::Find("Knight");
    ASSERT_NE(knight, nullptr);
    auto* anim = knight->GetComponentInChildren<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    const GameObject* holder = GameObject::Find("Clip buttons");
    ASSERT_NE(holder, nullptr);
    const auto* b = holder->GetComponent<buttons>();
    ASSERT_NE(b, nullptr);
    // Compared with the model's own clip list instead of a fixed number, so adding clips to the
    // knight does not break the test.
    ASSERT_EQ(b->animationNames.size(), anim->clips.size());
    EXPECT_NE(std::find(b->animationNames.begin(), b->animationNames.end(), "Attacking"), b->animationNames.end());

    ASSERT_TRUE(engine::EventSystem::current()->Click("Attacking"));
    // Fifty frames of 0.02 s; the clip must still be playing a full second after the click, which
    // looping ensures whatever its length.
    Run(1.0f, 0.02f);
    EXPECT_TRUE(anim->IsPlaying("Attacking"));
    EXPECT_EQ(anim->GetState("Attacking")->wrapMode, engine::WrapMode::Loop);
    EXPECT_EQ(errors, 0) << "the viewer logged errors (above)";
}

}  // namespace
}  // namespace kestrune::testing
