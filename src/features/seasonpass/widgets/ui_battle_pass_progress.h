#pragma once

#include <string_view>

#include "core/observer_provider.h"
#include "engine/render/text.h"
#include "engine/widgets/localized_text.h"

class UIProgress;

namespace kivra {

class UICountDownTime;

/// The season's level, its bar and what is left to climb, kept current while enabled. Every part is optional.
///
/// A `LocalizedText` on `requireText` gets what is left as its parameter "progress"; without one the text is the
/// asset's `requireDescription`.
class UIBattlePassProgress : public Component, public IObserver {
 public:
  static constexpr std::string_view kName = "UIBattlePassProgress";

  Ref<Text> levelText;
  Ref<Text> requireText;
  Ref<UIProgress> progress;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateUI();

  Ref<LocalizedText> requireParameters;
  bool lookedUp = false;
};

/// The season's number, and the time to its end. Every part is optional.
///
/// A `LocalizedText` on `seasonText` gets the number as its parameter "season"; without one the text is
/// "Season 3".
class UIBattlePassSeason : public Component, public IObserver {
 public:
  Ref<Text> seasonText;
  Ref<UICountDownTime> countDownTime;

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnCreate() override;
  void OnEnable() override;

 private:
  void UpdateUI();

  Ref<LocalizedText> seasonParameters;
  bool lookedUp = false;
};

}  // namespace kivra
