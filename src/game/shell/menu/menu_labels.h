#pragma once

#include <string>

#include "engine/prelude.h"
#include "engine/render/text.h"

// Small labels that read what they show each time they become active.

/// The application's version, in the text on the same node.
class VersionTxtUI final : public Component {
 public:
  Ref<Text> verTxt;

  void OnEnable() override;
};

/// How many games the player has finished.
class UIMatchPlayed final : public Component {
 public:
  Ref<Text> txtMatchPlayed;

  void OnEnable() override;
};

/// The wallet. It also follows changes while it shows.
class UIMoneyMenu final : public Component {
 public:
  Ref<Text> txtMoneyMenu;

  /// "999", "1.5K", "2.50M", "1.00T".
  static std::string FormatMoney(float value);

  void OnCreate() override;
  void OnEnable() override;

 private:
  void Refresh();
};
