#pragma once

#include <functional>
#include <memory>

#include "core/observer_provider.h"
#include "definitions/typed_ids.h"
#include "engine/render/image.h"
#include "ui/widgets/count_down.h"

namespace kivra {

class Currency;

/// The player's balance of one currency, kept current. For a currency that the wallet lacks it shows nothing new.
class UICurrency : public Component, public IObserver {
 public:
  /// Whether gains fly to their counters. The collecting manager sets it; until then they do not.
  inline static AppLocal<std::function<bool()>> allowCollect;

  CurrencyId currencyId;
  // Each is optional.
  Ref<Image> icon;
  Ref<Text> valueText;
  /// The time to the next growth step; hidden while the currency does not grow.
  Ref<UICountDownTime> growCountdown;
  /// The most digits before the amount is shortened.
  int digit = 8;
  /// A collect animation drives the amount, so gains are left for it to show.
  bool CollectHandlerListening = false;

  std::shared_ptr<kivra::Currency> Currency() const;

  virtual void UpdateUI();
  /// The balance before its latest change.
  virtual void ShowLastValue() { ShowLastValueWithPercent(0); }
  /// That balance with a share, from 0 to 1, of the change.
  virtual void ShowLastValueWithPercent(float percent);

  void OnNotify(Object& data, const Scopes& scopes) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAmount(double amount);
};

}  // namespace kivra
