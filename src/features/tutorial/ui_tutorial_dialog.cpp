/*
 * Fills and shows the dialog, then closes it at once or through the animator. Both ways are meant
 * to end in `CloseAnimationDone`, which switches the node off before it raises `OnHide`.
 */
#include "features/tutorial/ui_tutorial_dialog.h"

namespace kivra {

void UITutorialDialog::Show(std::string headerText, std::string contentText) {
  header->SetText(std::move(headerText));
  content->SetText(std::move(contentText));
  node->SetActive(true);
}

void UITutorialDialog::Hide() {
  const bool canAnimate = animator && animator->IsActiveAndEnabled() && !closeTrigger.empty();
  if (!canAnimate) return CloseAnimationDone();
  // Skipped when the close state is already current, so a repeated `Hide` does not set the trigger
  // again.
  if (animator->State() != closeTrigger) animator->SetTrigger(closeTrigger);
}

void UITutorialDialog::HideAfter(float seconds) {
  // A new delay replaces the one still waiting.
  CancelHideAfter();
  pendingHide = WaitAndHide(seconds);
}

Routine UITutorialDialog::WaitAndHide(float seconds) {
  co_await RealSeconds(seconds);
  Hide();
}

void UITutorialDialog::CloseAnimationDone() {
  node->SetActive(false);
  OnHide.Raise();
}

}  // namespace kivra
