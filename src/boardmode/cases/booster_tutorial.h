#pragma once

#include <array>

#include "boardmode/cases/rules/boosters.h"

namespace Brevano {

using BoosterButtons = std::array<Ref<Node>, kBoosterCount>;

/// Introduces the boosters one by one over a dark screen, waits for a tap, and flies their icons to their buttons.
/// It stands on an active node; the overlay is inactive until it plays.
class BoosterTutorial final : public Component {
 public:
  /// One booster's introduction.
  struct Panel {
    Ref<Node> boosterGO;
    Ref<Node> boosterIcon;
    Ref<Node> boosterText;
  };

  Ref<Node> boosterTutorialBoosterGO;
  Ref<Node> boosterTitleGO;
  std::array<Panel, kBoosterCount> panels;
  Ref<Node> boosterTutTapToContinue;

  /// Ends when the overlay has gone, and at once for a player who has finished a game.
  Routine ShowTutorialBooster(BoosterButtons buttons);
  bool IsWaitingBoosterTutorialTap() const { return boosterTutTapToContinue->IsActiveInHierarchy(); }

 private:
  Routine Introduce();
  Tween PlayBoosterTutorialMoveToButtons(const BoosterButtons& buttons);
};

}  // namespace Brevano
