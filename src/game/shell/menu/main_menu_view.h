#pragma once

#include "ui/base_view.h"

/// The main scene's view. Its showing lifts the loading cover.
class MainMenuView final : public kivra::BaseView {
 private:
  void OnShow() override;
};
