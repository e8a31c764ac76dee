/*
 * Builds small control trees on a canvas, drives them by simulated pointer input or by their
 * setters, and checks the resulting values, visuals and events. SetUp makes the canvas and a
 * "Manager" object with a probe component whose counters show which calls arrived. ReadField
 * passes JSON through a control's reflected field, so calls bound by content are tested by the
 * route content takes. Mouse state is set first and acts when the next Frame runs.
 */
#include <cmath>
#include <limits>

#include "UITestFixture.h"
#include "engine/core/Debug.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace kestrune_test {
namespace {

// A game component whose methods content binds to controls by name.
class UIProbe : public Component {
public:
    int hits = 0;
    int sum = 0;
    // Keeps the values in order of arrival, so a test can check both how often the event fired and
    // what it carried.
    std::vector<bool> flags;
    void Hit() { ++hits; }
    void Add(int v) { sum += v; }
    void Flag(bool v) { flags.push_back(v); }
    static void Reflect(ClassBuilder<UIProbe>& c) {
        // Calls bound in content find a method by the name given here.
        c.Method("Hit", &UIProbe::Hit).Method("Add", &UIProbe::Add).Method("Flag", &UIProbe::Flag);
    }
};

// Resolves every reference to one object, as the content loader would resolve {"node": ...}.
class OneObjectContext : public ReadContext {
public:
    // Only borrows the object, which must outlive the context.
    explicit OneObjectContext(Object* o) : _o(o) {}
    // The JSON is ignored, so even a null target resolves to the given object. The type check
    // still applies, and an object the field does not accept ends in a ContentError.
    Object* Resolve(const Json&, const std::function<bool(Object*)>& accepts, const char*) override {
        if (!accepts(_o)) throw ContentError("wrong type");
        return _o;
    }

private:
    Object* _o;
};

class ControlsTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // SetUp runs for each test, but a static local is initialised once, so the type is
        // registered a single time per process. The comma expression only gives the flag its
        // value.
        static const bool registered = (Registry::Register<UIProbe>("UIProbe"), true);
        (void)registered;
        canvas = MakeCanvas();
        probe = GameObject::Create("Manager")->AddComponent<UIProbe>();
    }
    // Must return void for ASSERT_NE to compile. An unknown field name ends this helper with a
    // failure, but the calling test carries on.
    static void ReadField(Component* c, const char* field, const Json& value, Object* target) {
        const FieldInfo* f = nullptr;
        for (const FieldInfo* x : Registry::Of(c)->AllFields())
            if (x->name == field) f = x;
        ASSERT_NE(f, nullptr) << field;
        OneObjectContext ctx(target);
        // Errors in the value come out of here as exceptions, which
        // BadArgumentInContentIsAContentError relies on.
        f->read(c, value, ctx);
    }
    GameObject* canvas = nullptr;
    UIProbe* probe = nullptr;
};

TEST_F(ControlsTest, ButtonClickRunsPersistentCallsThenListenersOnce) {
    Button* b = MakeButton("Buy", canvas, {0, 0, 100, 100});
    ReadField(b, "onClick", Json::parse(R"([{"target": {"node": "Manager"}, "method": "Hit"},
                               {"target": {"node": "Manager"}, "method": "Add", "argument": 7}])"),
              probe->gameObject());
    std::vector<int> seen;
    // Stores the count as the listener finds it: 1 if the bound Hit had already run, 0 if the
    // listener had come first.
    b->onClick.AddListener([&] { seen.push_back(probe->hits); });

    ClickAt(50, 50);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_EQ(probe->sum, 7);
    EXPECT_EQ(seen, std::vector<int>{1});  // the listener ran after the content-bound call

    // Only listeners added by code go away. The calls bound by content stay, so the next click
    // raises hits to 2 while seen does not grow.
    b->onClick.RemoveAllListeners();
    ClickAt(50, 50);
    EXPECT_EQ(probe->hits, 2);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ControlsTest, PersistentCallToAComponentAndBadCallsAreLogged) {
    Button* b = MakeButton("Buy", canvas, {0, 0, 100, 100});
    b->onClick.persistentCalls.push_back({Ref<Object>(probe), "Hit", {}});
    // A bad call is logged and skipped: the invocation goes on to the third call, which has no
    // target and gets its own line.
    b->onClick.persistentCalls.push_back({Ref<Object>(probe), "Missing", {}});
    b->onClick.persistentCalls.push_back({Ref<Object>(), "Hit", {}});
    LogCapture log;
    b->onClick.Invoke();
    EXPECT_EQ(probe->hits, 1);
    EXPECT_TRUE(log.Contains("'Manager' has no method 'Missing'"));
    EXPECT_TRUE(log.Contains("the target of 'Hit' is missing"));
}

TEST_F(ControlsTest, BadArgumentInContentIsAContentError) {
    Button* b = MakeButton("Buy", canvas, {0, 0, 100, 100});
    // The context resolves the null target to the probe's object, so the array given as the
    // argument is the only thing wrong here.
    EXPECT_THROW(ReadField(b, "onClick", Json::parse(R"([{"target": null, "method": "Add", "argument": [1]}])"),
                           probe->gameObject()),
                 ContentError);
}

TEST_F(ControlsTest, InstantiatedButtonCallsTheCopyOfATargetInsideItsTree) {
    GameObject* root = GameObject::Create("Row");
    auto* inner = root->AddComponent<UIProbe>();
    Button* b = MakeButton("Buy", root, {0, 0, 10, 10});
    // This target lies inside the copied tree, so the copy's button must point at the copy's own
    // probe and leave the original at 0.
    b->onClick.persistentCalls.push_back({Ref<Object>(inner), "Hit", {}});
    b->onClick.persistentCalls.push_back({Ref<Object>(probe), "Hit", {}});  // outside: stays

    GameObject* copy = Instantiate(root);
    copy->transform()->Find("Buy")->gameObject()->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(copy->GetComponent<UIProbe>()->hits, 1);
    EXPECT_EQ(inner->hits, 0);
    EXPECT_EQ(probe->hits, 1);
}

TEST_F(ControlsTest, SliderClampsAndRoundsWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f},
        {0, 1, false, 2.0f, 1.0f},
        {0, 1, false, -3.0f, 0.0f},
        {0, 10, true, 3.6f, 4.0f},
        {0, 10, true, 12.4f, 10.0f},
        {10, 0, false, 20.0f, 10.0f},  // reversed range
        {0, 5, false, std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    // One slider serves all cases, so its value carries over. Before the last case it holds 10,
    // which shows that the 0 expected for a NaN is not simply the old value.
    auto* s = MakeBox("Slider", canvas, {0, 0, 100, 20})->AddComponent<Slider>();
    for (const Case& c : cases) {
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    }
    s->minValue = 0;
    s->maxValue = 100;
    s->wholeNumbers = false;
    s->SetValue(80);
    s->maxValue = 50;  // a health bar whose maximum drops
    // SetValue was not called after the maximum dropped, so the stored 80 has to be limited to the
    // new range by the time it is read.
    EXPECT_FLOAT_EQ(s->value(), 50.0f);
}

TEST_F(ControlsTest, SliderNotifiesOnChangeAndMovesFillAndHandle) {
    GameObject* go = MakeBox("Build", canvas, {100, 100, 200, 20});
    auto* s = go->AddComponent<Slider>();
    GameObject* area = MakeBox("Fill Area", go, {0, 0, 200, 20});
    s->fillRect = MakeBox("Fill", area, {0, 0, 0, 0})->GetComponent<RectTransform>();
    s->handleRect = MakeBox("Handle", area, {0, 0, 10, 20})->GetComponent<RectTransform>();
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    s->SetValue(0.25f);
    // Setting the same value again is no change and raises no event. The silent 0.5 after it
    // raises none either, yet still moves the fill and the handle.
    s->SetValue(0.25f);
    s->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(changes, std::vector<float>{0.25f});
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.5f);

    // Dragging along the fill area: press at 3/4, drag to the far end.
    go->AddComponent<Image>();
    // The area starts at x 100 and is 200 wide, so 250 gives (250 - 100) / 200 = 0.75.
    InputState::MoveMouse(250, 110);
    InputState::MouseDown(0);
    Frame();
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    // The button is still down, so this is a drag. 400 gives 1.5, which is limited to 1.
    InputState::MoveMouse(400, 110);
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
    InputState::MouseUp(0);
    Frame();

    s->interactable = false;
    // On a working slider this click would set (110 - 100) / 200 = 0.05.
    ClickAt(110, 110);
    EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(ControlsTest, ToggleClickFlipsItAndNotifiesWithTheNewValue) {
    GameObject* go = MakeBox("OptOut", canvas, {0, 0, 50, 50});
    go->AddComponent<Image>();
    auto* mark = MakeBox("Checkmark", go, {0, 0, 50, 50})->AddComponent<Image>();
    // The mark covers the whole toggle, so with this off the click lands on the toggle's own
    // image.
    mark->raycastTarget = false;
    auto* t = go->AddComponent<Toggle>();
    t->graphic = mark;
    // The call has no "argument", so the method gets the value that the event carries.
    ReadField(t, "onValueChanged", Json::parse(R"([{"target": {"node": "Manager"}, "method": "Flag"}])"),
              probe->gameObject());
    ASSERT_TRUE(t->isOn());

    ClickAt(25, 25);
    EXPECT_FALSE(t->isOn());
    EXPECT_FLOAT_EQ(mark->fadeAlpha(), 0.0f);
    ClickAt(25, 25);
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(probe->flags, (std::vector<bool>{false, true}));  // the event's value reaches the method

    t->SetIsOnWithoutNotify(false);
    // The toggle is already off from the silent change, so this is no change and the probe gets no
    // third value.
    t->SetIsOn(false);
    EXPECT_EQ(probe->flags.size(), 2u);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    auto* a = MakeBox("A", canvas, {0, 0, 50, 50})->AddComponent<Toggle>();
    a->group = group;
    auto* b = MakeBox("B", canvas, {100, 0, 50, 50})->AddComponent<Toggle>();
    // Toggles start on, so this one is switched off before it joins; otherwise the group would
    // begin with two on.
    b->SetIsOnWithoutNotify(false);
    b->group = group;

    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    b->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    b->SetIsOn(false);
    EXPECT_FALSE(b->isOn());
}

TEST_F(ControlsTest, DropdownOpensOnClickAndAnItemClickChoosesIt) {
    GameObject* go = MakeBox("Quality", canvas, {100, 600, 200, 30});
    go->AddComponent<Image>();
    auto* d = go->AddComponent<Dropdown>();
    auto* caption = MakeBox("Label", go, {0, 0, 200, 30})->AddComponent<Text>();
    d->captionText = caption;
    d->AddOptions({"Low", "Medium", "High"});
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    // This button fills y 500 to 600, just where the open list hangs. It pushes -1, which no item
    // index can equal, so a click that falls through the list would show up in changes.
    MakeButton("Under", canvas, {100, 500, 200, 100})->onClick.AddListener([&] { changes.push_back(-1); });

    ClickAt(150, 615);
    ASSERT_TRUE(d->isExpanded());
    // Click only queues the pointer input, so the choice is made in the Frame after it.
    EXPECT_TRUE(EventSystem::current()->Click("High"));  // item 2: 30 px per item below the control
    Frame();
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text, "High");

    ClickAt(150, 615);
    ClickAt(900, 100);  // elsewhere: closes, and the click goes no further
    EXPECT_FALSE(d->isExpanded());
    ClickAt(150, 585);  // the button under item 0, with the list closed
    // Opening the list and closing it by a click elsewhere leave no entry: only the choice of item
    // 2 and the one click on the button do.
    EXPECT_EQ(changes, (std::vector<int>{2, -1}));

    // An index past the end is limited to the last option, 2.
    d->SetValue(9);
    EXPECT_EQ(d->value(), 2);
}

}  // namespace
}  // namespace kestrune_test
