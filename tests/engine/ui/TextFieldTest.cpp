// GUI::TextField: focus by a release inside it, typing, backspace by whole characters, and no typing
// without focus.
#include "UITestFixture.h"
#include "engine/ui/GUI.h"

namespace kestrune_test {
namespace {

class AddressField : public Component {
public:
    std::string text = "127.0.0.1";
    std::string other = "x";
    void OnGUI() override {
        text = GUI::TextField(Rect{100, 100, 300, 40}, text, 16);
        other = GUI::TextField(Rect{100, 200, 300, 40}, other, 16);
    }
};

class TextFieldTest : public UITest {};

TEST_F(TextFieldTest, TypesIntoTheFocusedFieldOnly) {
    auto* field = GameObject::Create("Panel")->AddComponent<AddressField>();
    InputState::TypeText("abc");
    Frame();
    EXPECT_EQ(field->text, "127.0.0.1");  // nothing has the focus yet

    ClickAt(150, 720 - 120);  // inside the first field (GUI y 120)
    InputState::TypeText(":7777\n");
    Frame();
    EXPECT_EQ(field->text, "127.0.0.1:7777");  // the line break is a control character
    EXPECT_EQ(field->other, "x");

    InputState::TypeText("0123456789");
    Frame();
    EXPECT_EQ(field->text.size(), 16u);  // maxLength bytes

    ClickAt(150, 720 - 220);  // the second field takes the focus
    InputState::TypeText("y");
    Frame();
    EXPECT_EQ(field->other, "xy");
    EXPECT_EQ(field->text.size(), 16u);

    ClickAt(900, 100);  // outside both
    InputState::TypeText("z");
    Frame();
    EXPECT_EQ(field->other, "xy");
}

TEST_F(TextFieldTest, BackspaceTakesOffAWholeCharacter) {
    auto* field = GameObject::Create("Panel")->AddComponent<AddressField>();
    field->text = "h\xC3\xA9";  // "hé"
    ClickAt(150, 720 - 120);
    InputState::KeyDown("backspace");
    Frame();
    EXPECT_EQ(field->text, "h");
    const auto& items = GUI::items();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].text, "h|");  // the caret of the focused field
}

}  // namespace
}  // namespace kestrune_test
