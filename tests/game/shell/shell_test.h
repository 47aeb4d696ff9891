#pragma once

#include "game/shell/game_mode_changer.h"
#include "game/shell/scene/shell_parts.h"
#include "game/shell/scene/shell_scene.h"
#include "support/game_test.h"

/// The game booted into the shell alone: the welcome view and the dialogs, with no mode behind them.
class ShellTest : public GameTest {
 protected:
  ShellTest() {
    game.mainScene = [](Node& root) {
      RegisterShellPopups();
      BuildShellServices(root.AddChild("Shell"));
      Node& rounds = root.AddChild("RoundsMode");
      BuildMainMenu(rounds);
      auto& modes = root.AddChild("Modes").Add<GameModeChanger>();
      modes.quendelGameObjects = {rounds};
      modes.brevanoGameObjects = {root.AddChild("BoardMode").SetActive(false)};
    };
  }

  /// And lets whatever that opens or closes come to rest.
  void Press(std::string_view button) {
    driver.TapButton(button);
    Seconds(0.6);
  }
};
