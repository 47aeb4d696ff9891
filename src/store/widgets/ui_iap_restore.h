#pragma once

#include "engine/widgets/button.h"
#include "store/purchasing/iap_manager.h"

namespace kivra {

/// Makes a button restore earlier purchases.
class UIIAPRestore : public Component {
 public:
  /// The one on this node when not set.
  Ref<Button> button;

  void OnCreate() override {
    if (!button) button = node->Get<Button>();
    button->onClick.Connect(this, [] { IAPManager::Ins()->RestoreTransaction(); });
  }
};

}  // namespace kivra
