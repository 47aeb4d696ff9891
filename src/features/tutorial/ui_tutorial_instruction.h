#pragma once

#include <string_view>

#include "engine/prelude.h"
#include "engine/render/text.h"

namespace kivra {

/// A box that writes its text letter by letter, on a node with a `Button`. A tap completes the text; the next one
/// raises `OnClicked`.
class UITutorialInstruction : public Component {
 public:
  /// Optional: darkens the screen.
  Ref<Node> overlay;
  Ref<Text> instructionText;
  /// The hint that a tap continues.
  Ref<Node> continueText;
  /// Seconds of game time to a character; at 0 the text is there at once.
  float writingSpeed = 0.05f;
  Signal<> OnClicked;
  Signal<> OnWritingEnded;

  bool Writing() const { return writing.IsRunning(); }

  /// `text` may be a "TXT_" key.
  virtual void Show(std::string_view text, bool showOverlay);
  virtual void Hide() { node->SetActive(false); }
  /// When off, taps reach what is behind the box.
  void EnableClick(bool enable);
  /// Now, and at the end of the writing.
  void ShowContinueText(bool show);

  void OnCreate() override;

 private:
  void Display(std::string_view text);
  Routine Write();
  void FinishWriting();
  void OnClick();

  Routine writing;
  bool showContinueText = true;
};

}  // namespace kivra
