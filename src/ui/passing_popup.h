#pragma once

#include "ui/base_popup.h"

namespace kivra {

/// What toasts and tooltips share: a popup outside the queue that knows whether it is coming or going.
class PassingPopup : public PopupScreen {
 public:
  bool Showing() const { return UIPopup().GetState() == Popup::State::Showing; }
  bool Hiding() const { return UIPopup().IsHiding(); }

 protected:
  /// The popup's content, or else its whole node.
  Node& Container() const { return UIPopup().content ? *UIPopup().content : *node; }

  virtual void OnShowFinish() {}
  virtual void OnHideStart() {}

 private:
  void OnShowDone() final { OnShowFinish(); }
  void OnWillHide() final { OnHideStart(); }
};

}  // namespace kivra
