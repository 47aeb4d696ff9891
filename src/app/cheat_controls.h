#pragma once

#include <string>

#include "definitions/typed_ids.h"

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
