/*
 * Shows the localized text and uncovers it character by character in the `writing` routine. The
 * end of that routine, a tap during it and a speed of zero all lead to `FinishWriting`, which
 * shows the whole text and raises `OnWritingEnded`. A tap after that raises `OnClicked`.
 */
#include "features/tutorial/ui_tutorial_instruction.h"

#include "core/extensions/string_ext.h"
#include "engine/widgets/button.h"

namespace kivra {

void UITutorialInstruction::OnCreate() { node->Get<Button>()->onClick.Connect(this, &UITutorialInstruction::OnClick); }

void UITutorialInstruction::Show(std::string_view text, bool showOverlay) {
  if (overlay) {
    overlay->SetActive(showOverlay);
  } else if (showOverlay) {
    Log::Error("Require show overlay Instruction but Overlay reference is not set!");
  }
  node->SetActive(true);
  // Set before `Display`, which at zero speed finishes at once and already reads it.
  showContinueText = true;
  EnableClick(true);
  Display(text);
}

void UITutorialInstruction::EnableClick(bool enable) {
  node->Get<Button>()->interactable = enable;
  node->takesInput = enable;
}

void UITutorialInstruction::ShowContinueText(bool show) {
  showContinueText = show;
  continueText->SetActive(show);
}

void UITutorialInstruction::Display(std::string_view text) {
  // The routine of the previous text would go on changing the visible count of the new one.
  writing.Stop();
  continueText->SetActive(false);
  instructionText->SetText(StringExt::ToLocalized(text));
  if (writingSpeed <= 0) return FinishWriting();
  writing = Write();
}

// The whole text is laid out from the start, so that no word jumps to the next line as it grows.
Routine UITutorialInstruction::Write() {
  const int length = instructionText->CharacterCount();
  // At 0.05 seconds a character, a text of 40 takes 2 seconds.
  for (int shown = 1; shown <= length; ++shown) {
    instructionText->maxVisibleCharacters = shown;
    co_await GameSeconds(writingSpeed);
  }
  FinishWriting();
}

void UITutorialInstruction::FinishWriting() {
  // Emptied before the signal goes out, so `Writing()` is already false for its listeners, even
  // when the routine itself has led here.
  std::exchange(writing, {}).Stop();
  instructionText->maxVisibleCharacters = Text::kAllCharacters;
  continueText->SetActive(showContinueText);
  OnWritingEnded.Raise();
}

void UITutorialInstruction::OnClick() { Writing() ? FinishWriting() : OnClicked.Raise(); }

}  // namespace kivra
