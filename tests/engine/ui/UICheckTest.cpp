// The readability check on small canvases: each case builds the one arrangement that shows a rule
// (contrast over the scene, a rim, dimmed controls, fit, covering, hidden pages shown in turn).
#include <string>
#include <vector>

#include "UITestFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UICheck.h"

namespace kestrune_test {
namespace {

class UICheckTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }

    Image* Panel(const std::string& name, GameObject* parent, Rect rect, Color color) {
        Image* img = MakeBox(name, parent, rect)->AddComponent<Image>();
        img->color = color;
        return img;
    }
    Text* Label(const std::string& name, GameObject* parent, Rect rect, const std::string& text, Color color,
                int size = 20) {
        Text* t = MakeBox(name, parent, rect)->AddComponent<Text>();
        t->text = text;
        t->color = color;
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }

    // The findings about one object, by its path.
    static std::vector<ui::UIFinding> About(const std::string& path) {
        std::vector<ui::UIFinding> out;
        for (const ui::UIFinding& f : ui::CheckCanvases())
            if (f.object == path) out.push_back(f);
        return out;
    }
    static bool Mentions(const std::vector<ui::UIFinding>& fs, const std::string& words) {
        for (const ui::UIFinding& f : fs)
            if (f.problem.find(words) != std::string::npos) return true;
        return false;
    }

    GameObject* canvas = nullptr;
};

TEST_F(UICheckTest, ContrastRatiosFollowTheWcagFormula) {
    EXPECT_NEAR(ui::ContrastRatio(1, 1, 1, 0, 0, 0), 21.0f, 1e-3f);
    EXPECT_NEAR(ui::ContrastRatio(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(ui::ContrastRatio(0, 0, 0, 0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f), 4.69f, 0.02f);  // order free
    EXPECT_NEAR(ui::RelativeLuminance(1, 0, 0), 0.2126f, 1e-4f);
}

// A text over a panel or straight over the 3D scene (which may be black or white under it).
TEST_F(UICheckTest, TextMustReadAgainstItsPanelOrTheSceneAtItsWorst) {
    struct Case {
        const char* name;
        Color text;
        bool panel;  // over an opaque dark blue panel, else over the scene
        bool outline;
        bool fails;
    };
    const Color dark{0.09f, 0.10f, 0.13f, 1.0f}, grey{0.35f, 0.36f, 0.40f, 1.0f};
    for (const Case& c : {
             Case{"white on the panel", Color::white, true, false, false},
             Case{"grey on the panel", grey, true, false, true},
             Case{"white over the scene", Color::white, false, false, true},
             Case{"white with an outline over the scene", Color::white, false, true, false},
             Case{"see-through white on the panel", Color{1, 1, 1, 0.6f}, true, false, false},
         }) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        canvas = MakeCanvas();
        if (c.panel) Panel("Panel", canvas, {100, 100, 400, 100}, dark);
        Text* t = Label("Title", canvas, {100, 100, 400, 100}, "Level 12", c.text);
        if (c.outline) t->gameObject()->AddComponent<Outline>()->effectColor = Color{0, 0, 0, 0.9f};
        const auto found = About("Canvas/Title");
        EXPECT_EQ(Mentions(found, "contrast"), c.fails) << (found.empty() ? "" : found[0].Describe());
        if (c.fails && !found.empty()) {
            EXPECT_LT(found[0].figure, 4.5f);
            EXPECT_EQ(found[0].state, "as loaded");
            EXPECT_EQ(found[0].text, "Level 12");
        }
    }
}

// An immediate-mode panel: a box, then a label on it. The label reads against every box drawn before it
// that holds it whole, over the scene at its worst.
class GuiPanel : public Component {
public:
    Color face = Color::clear;
    Rect box{100, 100, 400, 120};
    void OnGUI() override {
        GUIStyle panel;
        panel.normal.background = face;
        GUI::Box(box, "", panel);
        GUIStyle label;
        label.fontSize = 20;
        GUI::Label(Rect{120, 110, 360, 40}, "PLAY", label);
    }
};

TEST_F(UICheckTest, AnImmediateLabelReadsAgainstTheBoxesDrawnUnderIt) {
    struct Case {
        const char* name;
        Color face;
        Rect box;
        bool fails;
    };
    const Color dark{0.07f, 0.09f, 0.13f, 0.96f};
    for (const Case& c : {
             Case{"white on a dark box", dark, {100, 100, 400, 120}, false},
             Case{"white on a light box", Color{0.9f, 0.9f, 0.9f, 1.0f}, {100, 100, 400, 120}, true},
             Case{"white over the scene", Color::clear, {100, 100, 400, 120}, true},
             Case{"a dark box beside the label", dark, {600, 100, 200, 120}, true},
         }) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        auto* gui = GameObject::Create("Panel")->AddComponent<GuiPanel>();
        gui->face = c.face;
        gui->box = c.box;
        Frame();
        bool contrast = false;
        for (const ui::UIFinding& f : ui::CheckCanvases())
            contrast |= f.text == "PLAY" && f.problem.find("contrast") != std::string::npos;
        EXPECT_EQ(contrast, c.fails);
    }
}

TEST_F(UICheckTest, DimmedTextAndUnusableControlsAreLeftAlone) {
    const Color dark{0.1f, 0.1f, 0.1f, 1.0f};
    Panel("Panel", canvas, {0, 0, 600, 200}, dark);
    Label("Hint", canvas, {0, 0, 200, 60}, "Locked", Color{1, 1, 1, 0.4f});
    Button* locked = MakeButton("Buy", canvas, {300, 0, 200, 60});
    locked->interactable = false;
    Label("Caption", locked->gameObject(), {0, 0, 200, 60}, "Giant", Color{0.2f, 0.2f, 0.2f, 1.0f});
    EXPECT_TRUE(About("Canvas/Hint").empty());
    EXPECT_TRUE(About("Canvas/Buy/Caption").empty());

    locked->interactable = true;  // usable again, its dark caption on a white button reads
    EXPECT_TRUE(About("Canvas/Buy/Caption").empty());
    locked->colors.normalColor = dark;  // and on a dark one it does not
    EXPECT_TRUE(Mentions(About("Canvas/Buy/Caption"), "contrast"));
}

TEST_F(UICheckTest, TextMustFitItsRectangleAndTheScreen) {
    Panel("Panel", canvas, {0, 0, 1280, 720}, Color::black);
    Label("Short", canvas, {100, 100, 300, 40}, "Knight", Color::white);
    Label("Long", canvas, {100, 200, 60, 24}, "Projectile weapons", Color::white);
    Label("Edge", canvas, {1240, 300, 200, 40}, "Rifle", Color::white);
    EXPECT_TRUE(About("Canvas/Short").empty());
    const auto longOne = About("Canvas/Long");
    ASSERT_TRUE(Mentions(longOne, "does not fit its rectangle"));
    EXPECT_GT(longOne[0].figure, 5.0f) << "the overflow in pixels";
    EXPECT_TRUE(Mentions(About("Canvas/Edge"), "runs off the screen"));
}

TEST_F(UICheckTest, AGraphicOverAPartOfTheGlyphsCoversThemAWholePanelHidesThem) {
    Panel("Back", canvas, {0, 0, 600, 300}, Color::black);
    GameObject* tile = MakeBox("Knight", canvas, {100, 100, 200, 60});
    Label("Caption", tile, {0, 0, 200, 60}, "Knight", Color::white);
    Panel("Badge", tile, {90, 15, 30, 30}, Color{0.1f, 0.5f, 0.2f, 1.0f});  // drawn after the caption, on it
    const auto found = About("Canvas/Knight/Caption");
    ASSERT_TRUE(Mentions(found, "is covered by Canvas/Knight/Badge"));
    EXPECT_GT(found[0].figure, 1.0f);

    Destroy(GameObject::Find("Badge"));
    World::Get().Frame(0.0f);
    Panel("Dialog", canvas, {0, 0, 600, 300}, Color{0.1f, 0.1f, 0.2f, 0.95f});  // a modal panel over it all
    EXPECT_TRUE(About("Canvas/Knight/Caption").empty());
}

// Tab pages and end panels share a rectangle: showing a hidden one hides the active one, whose panel
// would otherwise be drawn over it and leave it unchecked.
TEST_F(UICheckTest, HiddenPagesAreCheckedShownInTurnInPlaceOfTheirSiblings) {
    GameObject* pages = MakeBox("Pages", canvas, {0, 0, 800, 400});
    GameObject* music = MakeBox("Music", pages, {0, 0, 800, 400});
    Label("Volume", music, {20, 300, 300, 40}, "Volume", Color{0.3f, 0.3f, 0.3f, 1.0f});  // grey on the scene
    GameObject* general = MakeBox("General", pages, {0, 0, 800, 400});
    Panel("Back", general, {0, 0, 800, 400}, Color{0.1f, 0.1f, 0.1f, 1.0f});
    Label("Quality", general, {20, 300, 300, 40}, "Quality", Color::white);
    music->SetActive(false);

    const auto found = About("Canvas/Pages/Music/Volume");
    ASSERT_EQ(found.size(), 1u) << "checked once, in its own state";
    EXPECT_EQ(found[0].state, "with Canvas/Pages/Music shown");
    EXPECT_NE(found[0].Describe().find("\"Volume\" contrast"), std::string::npos) << found[0].Describe();
    EXPECT_TRUE(About("Canvas/Pages/General/Quality").empty());
}

TEST_F(UICheckTest, ADropDownsOptionsMustFitTheirItems) {
    Panel("Back", canvas, {0, 0, 600, 400}, Color::black);
    GameObject* box = MakeBox("Quality", canvas, {100, 300, 120, 30});
    box->AddComponent<Image>();
    auto* d = box->AddComponent<Dropdown>();
    d->options = {"Low", "Medium", "A very long quality name"};
    const auto found = About("Canvas/Quality");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].problem.find("\"A very long quality name\" does not fit"), std::string::npos)
        << found[0].problem;
}

}  // namespace
}  // namespace kestrune_test
