#pragma once

#include "definitions/records.h"
#include "engine/render/sprite.h"

namespace kivra {

enum class CurrencyType { Hard, Soft };
enum class NumericType { Number, BigNumber };

struct CurrencyDefinition : BaseDefinition {
  CurrencyType type = CurrencyType::Hard;
  NumericType numericType = NumericType::Number;
  Sprite icon;
  Sprite bigIcon;
  int initialValue = 0;
  double maxValue = 99999999;
  std::string description;
  /// The balance gains `growValue` every `growPeriod` seconds, up to `growMaxValue`.
  bool growOverTime = false;
  int growValue = 1;
  int growMaxValue = 20;
  int growPeriod = 600;
  /// Mirrored to the cloud copy.
  bool sync = true;

  using BaseDefinition::BaseDefinition;
  void Fields(Archive& a) override;
};

/// `srcValue` units of one currency buy `destValue` units of another.
struct CurrencyExchange {
  int srcCurrency = 0;
  int destCurrency = 0;
  int srcValue = 1;
  int destValue = 1;

  void Fields(Archive& a);
};

/// An amount of a currency.
struct CurrencyDetail : BaseDetail<CurrencyDefinition> {
  int value = 0;

  using BaseDetail::BaseDetail;
  void Fields(Archive& a) override;

 protected:
  std::shared_ptr<CurrencyDefinition> GetDefinition(int currencyId) const override;
};

}  // namespace kivra
