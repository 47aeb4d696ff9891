#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"

namespace engine {

class Text;

/// One line that the player edits. A tap on it starts editing; Enter, Escape, Tab or a tap elsewhere ends it.
class TextInput : public Component, public PressHandler {
 public:
  /// Shows as much of the text around the caret as fits its width.
  Ref<Text> label;
  /// Optional: active while the text is empty.
  Ref<Node> placeholder;
  /// Optional: a child of the label's node, which blinks at the place of editing.
  Ref<Node> caret;
  bool masked = false;
  /// In characters; 0 is none.
  int characterLimit = 0;
  bool interactable = true;

  Signal<const std::string&> onChanged;
  Signal<const std::string&> onEndEdit;

  const std::string& Value() const { return value; }
  /// Raises `onChanged` when the text differs.
  void SetValue(const std::string& text);

  bool IsFocused() const { return focused; }
  void Focus();
  void EndEdit();

  void OnPointerDown(const PointerEvent& event) override;
  void OnCreate() override;
  void OnFirstFrame() override { Show(); }
  void OnEnable() override { Show(); }
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Press(Key key);
  void Insert(const std::string& typed);
  void Erase(int index);
  void MoveCaret(int index);
  void Commit(std::string text);
  void FocusNext();
  void Show();
  /// Gives the label the part of `text` around the caret that fits.
  void ShowWindowOf(const std::string& text);
  int Length() const;

  std::string value;
  /// In characters.
  int caretIndex = 0;
  int firstShown = 0;
  bool focused = false;
  long focusFrame = 0;
  double blinkStart = 0;
};

}  // namespace engine
