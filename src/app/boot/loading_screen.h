#pragma once

#include <string>

#include "engine/prelude.h"

namespace app {

/// The title, status line and progress bar of the boot. It outlives the boot scene, to fade out over the next one.
class LoadingScreen final : public Component {
 public:
  static LoadingScreen& Create(Node& root, const std::string& statusEvent, const std::string& progressEvent);

  /// Lets the bar fill, then fades out and goes.
  Routine Dismiss();
};

}  // namespace app
