/*
 * Lets the player edit one line of text. A press gives a field the focus, and from the next frame
 * on its frame step feeds it the keystrokes. Typing and erasing go through `Commit`, which stores
 * the text, redraws and then tells the listeners, while moving the caret only redraws. Fields
 * share one slot for the focus, so taking it ends the edit of the field that had it. Caret
 * positions count characters and not bytes, so the UTF-8 value is decoded before it is spliced.
 */
#include "engine/widgets/text_input.h"

#include "engine/base/services.h"
#include "engine/input/hit_area.h"
#include "engine/input/pointer_router.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr char32_t kMaskCharacter = U'•';
constexpr double kBlinkSeconds = 1;

AppLocal<Ref<TextInput>> focusedInput;

// Line breaks and tabs are among these, so dropping them keeps pasted text on one line.
bool IsControl(char32_t character) { return character < U' ' || character == U'\x7F'; }

}  // namespace

void TextInput::SetValue(const std::string& text) {
  const std::string allowed = characterLimit > 0 ? Utf8::Cut(text, characterLimit) : text;
  if (allowed == value) return;
  // Comes before `Commit`, which lays out the label around the caret.
  caretIndex = static_cast<int>(Utf8::Length(allowed));
  Commit(allowed);
}

void TextInput::Focus() {
  if (focused || !interactable || !IsActiveAndEnabled()) return;
  // The slot changes hands first, so the previous field's `EndEdit` finds a new owner there and
  // does not clear it.
  if (const Ref<TextInput> previous = std::exchange(*focusedInput, this)) previous->EndEdit();
  focused = true;
  focusFrame = Time::FrameCount();
  MoveCaret(Length());
}

void TextInput::EndEdit() {
  if (!std::exchange(focused, false)) return;
  if (*focusedInput == this) *focusedInput = nullptr;
  MoveCaret(0);
  onEndEdit.Raise(std::string(value));
}

void TextInput::OnPointerDown(const PointerEvent& event) {
  if (!focused || !label) return Focus();
  const float x = label->node->WorldToLocal(Camera::Main().ScreenToWorld(event.position)).x;
  const int shownCount = label->CharacterCount();
  // Counts the shown characters whose middle lies left of the press. With caret places at 0, 10
  // and 20, a press at 12 passes 5 but not 15, which gives 1.
  int index = 0;
  while (index < shownCount && x > (label->CaretX(index) + label->CaretX(index + 1)) / 2) ++index;
  MoveCaret(firstShown + index);
}

void TextInput::OnCreate() { node->GetOrAdd<HitArea>(); }

void TextInput::OnFrame() {
  // The tap or key that gave the focus is not this field's to act on.
  if (!focused || focusFrame == Time::FrameCount()) return;
  const bool tappedElsewhere =
      Input::PointerWentDown() &&
      HandlerRef<PressHandler>::Nearest(FrontGraphicAt(Input::PointerPosition()).Get()).GetNode() != node;
  if (tappedElsewhere || !interactable || !IsOpenToInput(*node)) return EndEdit();

  for (const Keystroke& keystroke : Input::Keystrokes()) {
    if (const Key* key = std::get_if<Key>(&keystroke)) {
      Press(*key);
    } else {
      Insert(std::get<std::string>(keystroke));
    }
    // Enter or an `onChanged` handler may have ended the edit, and the frame's remaining
    // keystrokes are then dropped.
    if (!focused) return;
  }
  if (caret) caret->alpha = std::fmod(Time::Unscaled() - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2 ? 1 : 0;
}

void TextInput::OnDisable() { EndEdit(); }

void TextInput::Press(Key key) {
  switch (key) {
    case Key::Enter:
    case Key::Escape: return EndEdit();
    case Key::Tab: return FocusNext();
    case Key::Backspace: return Erase(caretIndex - 1);
    case Key::Delete: return Erase(caretIndex);
    case Key::Left: return MoveCaret(caretIndex - 1);
    case Key::Right: return MoveCaret(caretIndex + 1);
    case Key::Home:
    case Key::Up: return MoveCaret(0);
    case Key::End:
    case Key::Down: return MoveCaret(Length());
    case Key::Paste: return Insert(Clipboard::Get());
  }
}

void TextInput::Insert(const std::string& typed) {
  std::u32string added = Utf8::Decode(typed);
  std::erase_if(added, IsControl);
  // With a limit of 10 and 8 characters present, 2 more get in. A text already over the limit
  // takes none.
  if (characterLimit > 0) added = added.substr(0, std::max(characterLimit - Length(), 0));
  if (added.empty()) return;
  const std::u32string text = Utf8::Decode(value).insert(caretIndex, added);
  caretIndex += static_cast<int>(added.size());
  Commit(Utf8::Encode(text));
}

void TextInput::Erase(int index) {
  // Backspace at the start asks for -1 and Delete at the end for `Length()`; both do nothing.
  if (index < 0 || index >= Length()) return;
  caretIndex = index;
  Commit(Utf8::Encode(Utf8::Decode(value).erase(index, 1)));
}

void TextInput::MoveCaret(int index) {
  caretIndex = std::clamp(index, 0, Length());
  Show();
}

void TextInput::Commit(std::string text) {
  value = text;
  Show();
  // Raises the parameter and not `value`, which a handler may replace through `SetValue`.
  onChanged.Raise(text);
}

void TextInput::FocusNext() {
  EndEdit();
  std::vector<Ref<TextInput>> fields = Scene::FindComponents<TextInput>();
  // Keeps the fields that a press at their centre would reach, so Tab skips covered ones.
  std::erase_if(fields, [](const Ref<TextInput>& field) {
    const Vec2 centre = Camera::Main().WorldToScreen(field->node->WorldBounds().Centre());
    const Node* front = HandlerRef<PressHandler>::Nearest(FrontGraphicAt(centre).Get()).GetNode();
    return !field->interactable || front != field->node;
  });
  const auto self = std::ranges::find(fields, Ref<TextInput>(this));
  if (self != fields.end() && self + 1 != fields.end()) self[1]->Focus();
}

void TextInput::Show() {
  blinkStart = Time::Unscaled();
  if (placeholder) placeholder->SetActive(value.empty());
  if (caret) caret->SetActive(focused);
  if (!label) return;
  label->richText = label->wrap = label->shrinkToFit = false;
  ShowWindowOf(masked ? Utf8::Encode(std::u32string(Length(), kMaskCharacter)) : value);
  if (caret) caret->SetLocalPosition({label->CaretX(caretIndex - firstShown), caret->LocalPosition().y});
}

void TextInput::ShowWindowOf(const std::string& text) {
  // The whole text goes in first, because `CaretX` measures what the label holds.
  label->SetText(text);
  const float room = label->node->Size().x;
  const auto fits = [&](int from, int to) { return room <= 0 || label->CaretX(to) - label->CaretX(from) <= room; };
  const int length = Length();
  const int kept = focused ? caretIndex : 0;

  // Moves the window right until the caret fits, then back left while the whole tail still fits,
  // so no room is wasted after a deletion. With room for 5 equal characters, a length of 12 and
  // the caret at 9, a window from 0 moves to 4 and shows characters 4 to 8.
  firstShown = std::min(firstShown, kept);
  while (!fits(firstShown, kept)) ++firstShown;
  while (firstShown > 0 && fits(firstShown - 1, length)) --firstShown;
  int end = kept;
  while (end < length && fits(firstShown, end + 1)) ++end;
  label->SetText(Utf8::Substring(text, firstShown, end - firstShown));
}

int TextInput::Length() const { return static_cast<int>(Utf8::Length(value)); }

}  // namespace engine
