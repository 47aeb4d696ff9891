#pragma once

#include <string>

#include "engine/prelude.h"

namespace engine {
class LocalizedText;
class ProgressBar;
class Text;
}  // namespace engine

namespace kivra {

/// Shows the boot's status messages. With `useDotAnim` it needs a `TickInterval` on its node.
class BootStatusNode final : public Component {
 public:
  std::string statusEvent;
  /// The first text on or under the node when it is not set.
  Ref<Text> statusText;
  /// Follows the status with no, one, two and three dots in turn.
  bool useDotAnim = true;

  void SetStatus(const std::string& content);
  Ref<LocalizedText> StatusLoc() const;

  void OnFirstFrame() override;

 private:
  void OnTick();

  std::string text;
  int dot = 0;
};

/// Shows the boot's progress messages.
class BootProgressNode final : public Component {
 public:
  std::string progressEvent;
  Ref<ProgressBar> progressor;

  void OnFirstFrame() override;
};

}  // namespace kivra
