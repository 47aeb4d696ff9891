#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "definitions/game/price_config.h"
#include "definitions/typed_ids.h"
#include "engine/render/image.h"
#include "engine/render/text.h"

namespace kivra {

class Currency;

/// A price in one of the game's currencies, coloured by whether the player can pay it.
class UIPrice : public Component {
 public:
  CurrencyId currencyId = kNoId;
  /// The first image and the first text under the node when not set.
  Ref<Image> icon;
  Ref<Text> priceText;
  Color color{1, 1, 1, 1};
  Color cantPayColor{1, 0, 0, 1};
  // Of the short number form.
  int digit = 6;
  int precision = 0;

  /// The widget's own copy.
  const std::optional<kivra::PriceConfig>& PriceConfig() const { return price; }
  /// The player's; null when there is none of `currencyId`.
  std::shared_ptr<kivra::Currency> Currency() const;
  bool UserCanPay() const;
  /// Takes the price from the wallet and saves it. Ask `UserCanPay` first.
  void Pay() const;

  void SetPrice(const kivra::PriceConfig& newPrice);
  void SetPriceValue(std::int64_t value);
  void UpdateUI();

  void OnCreate() override;

 private:
  void FindParts();

  std::optional<kivra::PriceConfig> price;
};

}  // namespace kivra
