#pragma once

#include <string>

#include "definitions/typed_ids.h"
#include "ui/widgets/dropdown.h"

namespace kivra {

/// A tester's control. It hides its node when it is created, and stays hidden until a scene activates it again.
class CheatButton : public Component {
 public:
  void OnCreate() override;
};

/// On a node with a `Button`, whose click adds `value` to a currency.
class CheatCurrencyBtn final : public Component {
 public:
  std::string currencyName;
  int value = 100000;

  /// Does nothing when there is no such currency.
  void CheatMoney();

  void OnCreate() override;
};

/// On a node with a `Button`, whose click ends the running tutorial as completed.
class CheatSkipButton final : public CheatButton {
 public:
  void OnFirstFrame() override;
};

/// Lists the tutorials, and lets the chosen one be played again.
class CheatTutorial final : public CheatButton {
 public:
  Ref<Button> replayButton;
  Ref<UIDropdown> dropdown;

  /// Does nothing while none is chosen.
  void OnReplayClick();

  void OnCreate() override;
  void OnEnable() override;
};

// These only carry their settings.

class CheatActionButton final : public CheatButton {
 public:
  ActionId actionId;
  int time = 1;
};

class CheatBattleButton final : public CheatButton {
 public:
  int value = 20;
};

class CheatUserStatButton final : public CheatButton {
 public:
  UserStatId id;
  int value = 0;
};

}  // namespace kivra
