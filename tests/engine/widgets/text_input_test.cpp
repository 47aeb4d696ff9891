/*
 * Types, taps and presses keys on text fields and reads back their labels, carets and finished
 * texts. A text joins the events only when its edit ends, so the events show both what was
 * accepted and when the focus left.
 */
#include "engine/widgets/text_input.h"

#include "engine/platform/platform.h"
#include "engine/render/text.h"
#include "support/widget_test.h"

namespace {

class TextInputs : public WidgetTest {
 protected:
  TextInput& AddField(float y) {
    return AddBox(*canvas, "Field", {400, 100}, {0, y}).AddWith<TextInput>([this](TextInput& field) {
      field.label = field.node->AddChild("Label").Stretch().Add<Text>();
      field.placeholder = field.node->AddChild("Placeholder");
      field.caret = field.label->node->AddChild("Caret");
      field.onEndEdit.Connect(scope, [this](const std::string& text) { events.push_back(text); });
    });
  }
};

TEST_F(TextInputs, EditsByCharacterWithinItsLimit) {
  TextInput& field = AddField(0);
  field.characterLimit = 6;
  // No field has the focus yet, so this must go nowhere.
  driver.Type("unheard");
  driver.Tap(field.node);
  driver.Type("Zoë!");
  driver.PressKey(Key::Left);
  // Removes the whole ë, although it takes two bytes.
  driver.PressKey(Key::Backspace);
  EXPECT_EQ(field.Value(), "Zo!");
  EXPECT_FALSE(field.placeholder->IsActiveSelf());

  // Three of the six places are free: the line break is left out, é23 fits and 45 does not.
  Clipboard::Set("é\n2345");
  driver.PressKey(Key::Paste);
  driver.PressKey(Key::Enter);
  driver.Type("unheard");
  EXPECT_EQ(events, Events{"Zoé23!"});
}

TEST_F(TextInputs, TheFocusMovesByTabAndTapAndTakesEarlierTypingAlong) {
  TextInput& name = AddField(200);
  TextInput& password = AddField(0);
  password.masked = true;
  driver.Tap(name.node);
  driver.Type("ann");
  driver.PressKey(Key::Tab);
  // Fed without a frame of its own, so the text is still waiting when the tap ends the edit, and
  // must reach the password first.
  Input::FeedText("pw");
  driver.Tap(Vec2(5, 5));
  EXPECT_EQ(events, (Events{"ann", "pw"}));
  EXPECT_EQ(password.label->GetText(), "••");
}

TEST_F(TextInputs, ALongTextScrollsToKeepTheCaretInSight) {
  TextInput& field = AddField(0);
  driver.Tap(field.node);
  driver.Type("start of an address that is far too long to reach its end");
  EXPECT_TRUE(field.label->GetText().ends_with("end"));
  // The field is 400 wide, so its right edge is 200 from the centre, with 1 to spare.
  EXPECT_LE(field.caret->LocalPosition().x, 201);
  driver.PressKey(Key::Home);
  EXPECT_TRUE(field.label->GetText().starts_with("start"));
}

}  // namespace
