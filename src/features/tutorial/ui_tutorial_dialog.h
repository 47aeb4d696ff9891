#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/text.h"
#include "engine/tween/animator.h"

namespace kivra {

/// The title and text of a dialog step.
class UITutorialDialog : public Component {
 public:
  Ref<Text> header;
  Ref<Text> content;
  /// Optional. Its `closeTrigger` state must end in `CloseAnimationDone`.
  Ref<Animator> animator;
  std::string closeTrigger = "Close";
  Signal<> OnHide;

  /// The texts are shown as they are, untranslated.
  void Show(std::string headerText, std::string contentText);
  void Hide();
  /// In real time.
  void HideAfter(float seconds);
  void CancelHideAfter() { pendingHide.Stop(); }
  void CloseAnimationDone();

 private:
  Routine WaitAndHide(float seconds);

  Routine pendingHide;
};

}  // namespace kivra
